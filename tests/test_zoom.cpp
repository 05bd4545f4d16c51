// The display zoom after the window changes size: the screens already shown look exactly as a
// fresh open at the new zoom.
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressDialog>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include "info/pictures_dialog.h"
#include "shell/windowing/appearance.h"
#include "shell/windowing/busy.h"
#include "shell/windowing/dialogs.h"
#include "shell/windowing/twips.h"
#include "tests/look_fit.h"
#include "tests/record_screens.h"
#include "tests/screen_walk.h"
#include "works/set_pictures.h"

namespace {

// What a person sees of one widget: where it stands, its type, and the grid lines of a grid.
struct Seen {
    QString who;
    QRect rect;
    bool shown = false;
    QString font;
    QList<int> lines;
    bool operator==(const Seen&) const = default;
};

QString fontOf(const QWidget* w) {
    const QFont f = w->font();
    return QStringLiteral("%1 %2px%3%4")
        .arg(f.family())
        .arg(f.pixelSize())
        .arg(f.bold() ? QStringLiteral(" bold") : QString())
        .arg(f.italic() ? QStringLiteral(" italic") : QString());
}

QList<Seen> seenOf(QWidget* root) {
    QList<QWidget*> all{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->window() == root->window()) all << w;  // not a drop-down list's own window
    QList<Seen> out;
    for (QWidget* w : all) {
        Seen s;
        s.who =
            QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') + lookfit::describe(w);
        s.shown = w->isVisibleTo(root);
        // What is hidden is not seen, wherever it was left.
        if (s.shown) s.rect = w->geometry();
        s.font = fontOf(w);
        if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model()) {
            for (int c = 0; c < grid->model()->columnCount(); ++c) s.lines << grid->columnWidth(c);
            for (int r = 0; r < grid->model()->rowCount(); ++r) s.lines << grid->rowHeight(r);
        }
        out << s;
    }
    return out;
}

QString text(const Seen& s) {
    QStringList lines;
    for (int l : s.lines) lines << QString::number(l);
    return QStringLiteral("%1 at %2,%3 %4x%5%6, %7 [%8]")
        .arg(s.who)
        .arg(s.rect.x())
        .arg(s.rect.y())
        .arg(s.rect.width())
        .arg(s.rect.height())
        .arg(s.shown ? QString() : QStringLiteral(" hidden"))
        .arg(s.font, lines.join(QLatin1Char(',')));
}

// Every difference between two looks of the same screen.
QStringList differences(const QList<Seen>& got, const QList<Seen>& want) {
    QStringList out;
    if (got.size() != want.size())
        out << QStringLiteral("%1 widgets against %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
        if (!(got[i] == want[i]))
            out << QStringLiteral("%1\n      fresh: %2").arg(text(got[i]), text(want[i]));
    return out;
}

// Grids whose horizontal bar is shown while their columns fit, or hidden while they do not.
QStringList barsAmiss(QWidget* screen) {
    QStringList out;
    for (QTableView* t : screen->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(screen) || t->horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
            continue;
        const bool wider = t->horizontalHeader()->length() > t->viewport()->width();
        if (t->horizontalScrollBar()->isVisibleTo(t) != wider)
            out << QStringLiteral("%1: columns %2 px in %3 px, bar %4")
                       .arg(t->objectName())
                       .arg(t->horizontalHeader()->length())
                       .arg(t->viewport()->width())
                       .arg(t->horizontalScrollBar()->isVisibleTo(t) ? "shown" : "hidden");
    }
    return out;
}

// The length of a horizontal scroll bar's right arrow as the style draws it.
int arrowLength(QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->value();
    opt.pageStep = bar->pageStep();
    return bar->style()
        ->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, bar)
        .width();
}

// How many pixels of a horizontal scroll bar's right arrow button are drawn dark: its arrow.
int arrowInk(QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->value();
    opt.pageStep = bar->pageStep();
    const QRect button =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, bar);
    const QImage drawn = bar->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    int ink = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            ink += QColor(drawn.pixel(int(x * scale), int(y * scale))).lightness() < 128;
    return ink;
}

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT
  private slots:
    void screenShownLooksAsFreshAfterZoomChange_data();
    void screenShownLooksAsFreshAfterZoomChange();
    void ownWindowsTakeTheZoom_data();
    void ownWindowsTakeTheZoom();
    void checkBoxesAndScrollBarsGrow();
};

void ZoomTest::screenShownLooksAsFreshAfterZoomChange_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("maximizedFirst");
    QTest::addColumn<bool>("listed");
    // One screen of each kind: entry, selection, show and listing (the recording's own screens
    // too), a second group's entry, the report, a help page and "Acerca de"; the listings also
    // with every field listed.
    auto row = [](int n, bool listed) {
        for (bool maximizedFirst : {true, false})
            QTest::newRow(qPrintable(
                screens::formName(n) + (listed ? QStringLiteral(" listed") : QString()) +
                (maximizedFirst ? QStringLiteral(" restored") : QStringLiteral(" maximized"))))
                << n << maximizedFirst << listed;
    };
    for (int n : {1, 7, 3, 8, 15, 21, 22, 28, 31, 57, 58, 61, 68}) row(n, false);
    for (int n : {22, 28}) row(n, true);
}

// A screen shown maximized and then restored (or shown and then maximized) has every widget's
// place, type and grid lines as the same screen opened afresh at the zoom it ends at; the panel
// beside it is as it opened once the window is back to its opening size. A listing already built
// is built again.
void ZoomTest::screenShownLooksAsFreshAfterZoomChange() {
    QFETCH(int, screen);
    QFETCH(bool, maximizedFirst);
    QFETCH(bool, listed);
    TempApp app;
    for (int g = 0; g < registers::kCount; ++g)
        rs::insertRecord(app, g, QStringLiteral("Muestra"), {}, 1);
    FormMdi& mdi = app.enter();
    auto first = [&] { maximizedFirst ? walk::maximize(mdi) : walk::restore(mdi); };
    auto then = [&] { maximizedFirst ? walk::restore(mdi) : walk::maximize(mdi); };
    // The panel is built once, at zoom 1: the look it must come back to.
    walk::showScreen(mdi, screen);
    const QList<Seen> panelAtOne = seenOf(&mdi.solapas());
    first();
    walk::showScreen(mdi, screen);
    // A listing built before the change is laid out again as "Listar" would at the new zoom; a
    // fresh open shows the fields and page of the last visit.
    if (listed) walk::listEverything(mdi.solapas().currentScreen());
    then();
    const double zoom = twips::zoom();
    const QList<Seen> kept = seenOf(mdi.solapas().currentScreen());
    // Columns that fit keep fitting, with no bar.
    const QStringList bars = barsAmiss(mdi.solapas().currentScreen());
    QVERIFY2(bars.isEmpty(), qPrintable(bars.join(QLatin1Char('\n'))));
    const QList<Seen> panelKept = seenOf(&mdi.solapas());
    walk::showScreen(mdi, screen);
    QCOMPARE(twips::zoom(), zoom);
    const QList<Seen> fresh = seenOf(mdi.solapas().currentScreen());
    QVERIFY(fresh.size() > 3);
    QStringList problems = differences(kept, fresh);
    if (maximizedFirst) problems << differences(panelKept, panelAtOne);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void ZoomTest::ownWindowsTakeTheZoom_data() {
    QTest::addColumn<QString>("window");
    for (const char* w : {"MsgBox", "FormProgreso", "FormConjuntoImagenes", "FormImagenes"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

// The program's own windows, opened while the main window is maximized, are in the type of the
// zoom in force, their texts included.
void ZoomTest::ownWindowsTakeTheZoom() {
    QFETCH(QString, window);
    TempApp app;
    FormMdi& mdi = app.enter();
    walk::maximize(mdi);
    QVERIFY(twips::zoom() > 1.5);
    const int want = twips::fontPixels(appearance::kFontPoints);
    QStringList types;  // every text's type that differs from the zoom's
    auto check = [&](QWidget* w) {
        QCOMPARE(w->objectName(), window);
        QList<QWidget*> all{w};
        for (QLabel* l : w->findChildren<QLabel*>()) all << l;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) all << b;
        for (QWidget* x : all)
            if (x->font().pixelSize() != want)
                types << QStringLiteral("%1 %2: %3 px")
                             .arg(QLatin1String(x->metaObject()->className()), x->objectName())
                             .arg(x->font().pixelSize());
    };
    if (window == QStringLiteral("MsgBox")) {
        bool asked = false;
        dialogs::setMessageHook([&](QMessageBox& box) {
            asked = true;
            check(&box);
            return QMessageBox::Ok;
        });
        dialogs::information(&mdi, QStringLiteral("Ormelia"));
        QVERIFY(asked);
    } else if (window == QStringLiteral("FormProgreso")) {
        bool shown = false;
        busy::setDelay(0);
        busy::setHook([&](QProgressDialog& d) {
            shown = true;
            check(&d);
            return true;
        });
        busy::Watch watch(mdi.hub().MensaCompactando, mdi.hub().EtiCancelar);
        watch.keepGoing();
        busy::setHook({});
        busy::setDelay(500);
        QVERIFY(shown);
    } else if (window == QStringLiteral("FormConjuntoImagenes")) {
        SetPictures pictures(mdi.context(), registers::kInterprete,
                             {{QStringLiteral("Nancy Argenta"), QString()}}, &mdi);
        check(&pictures);
    } else {
        PicturesDialog pictures(mdi.context(), &mdi);
        check(&pictures);
    }
    QVERIFY2(types.isEmpty(), qPrintable(types.join(QLatin1Char('\n'))));
}

// Check boxes (the listing's fields among them), radio buttons, scroll bars, their arrow buttons
// and the arrows in them are drawn at sizes that grow with the zoom, as the type does.
void ZoomTest::checkBoxesAndScrollBarsGrow() {
    TempApp app;
    rs::insertRecord(app, registers::kCompositor, QStringLiteral("Muestra"));
    FormMdi& mdi = app.enter();
    walk::showScreen(mdi, 22);
    Screen* s = mdi.solapas().currentScreen();
    walk::listEverything(s);  // the zoom bar is enabled
    auto* list = s->findChild<QListWidget*>(QStringLiteral("List"));
    auto* bar = s->findChild<QScrollBar*>(QStringLiteral("HScroll"));
    QVERIFY(list && bar);
    const QStyle::PixelMetric metrics[] = {
        QStyle::PM_IndicatorWidth,          QStyle::PM_IndicatorHeight,
        QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_ExclusiveIndicatorHeight,
        QStyle::PM_ScrollBarExtent,         QStyle::PM_ScrollBarSliderMin};
    QVERIFY(bar->isEnabled());
    const int arrowAtOne = arrowLength(bar);
    const int inkAtOne = arrowInk(bar);
    QVERIFY(inkAtOne > 0);
    QList<int> atOne;
    for (QStyle::PixelMetric m : metrics) atOne << list->style()->pixelMetric(m, nullptr, list);
    walk::maximize(mdi);
    const double zoom = twips::zoom();
    QVERIFY(zoom > 1.5);
    for (int i = 0; i < atOne.size(); ++i)
        QCOMPARE(list->style()->pixelMetric(metrics[i], nullptr, list), qRound(atOne[i] * zoom));
    // The zoom bar's arrow buttons grow with it, and the arrows drawn in them too (their area by
    // the square of the zoom less what the magnified edges shade lighter).
    QCOMPARE(arrowLength(bar), qRound(arrowAtOne * zoom));
    const int ink = arrowInk(bar);
    QVERIFY2(
        2 * ink > 3 * inkAtOne,
        qPrintable(
            QStringLiteral("arrow %1 px at zoom 1, %2 px at %3").arg(inkAtOne).arg(ink).arg(zoom)));
}

QTEST_MAIN(ZoomTest)
#include "test_zoom.moc"

// The program as a person sees it: every text whole on every screen, the display zoom, the
// window's minimum size, Spanish standard dialogs, the wheel over the panel and Enter on buttons.
// Run at QT_SCALE_FACTOR 1 and 2 (CTest runs it twice).
#include <QFileDialog>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QWheelEvent>

#include "browse/click_label.h"
#include "shell/form_solapas.h"
#include "shell/windowing/appearance.h"
#include "shell/windowing/dialogs.h"
#include "tests/look_fit.h"
#include "tests/record_screens.h"
#include "tests/screen_walk.h"

namespace {

using walk::listEverything;
using walk::setClientPixels;
using walk::showScreen;

// Where a label's words are drawn, in its parent's pixels: from the first letter (past leading
// blanks) to the end of the text.
QRect wordsOf(const QLabel* l) {
    const QFontMetrics fm = l->fontMetrics();
    const QString text = l->text();
    // alignedRect places a box as large as the whole text inside the contents rectangle, following
    // the label's alignment and direction.
    const QRect all =
        QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                            QSize(fm.horizontalAdvance(text), fm.height()), l->contentsRect());
    // The width of the blanks is cut from the left, so for "  Fecha" the rectangle starts at the
    // F.
    const int blanks = fm.horizontalAdvance(text.left(text.size() - text.trimmed().size()));
    // The label's position moves the rectangle from the label's pixels to its parent's.
    return all.adjusted(blanks, 0, 0, 0).translated(l->pos());
}

QLabel* labelNamed(QWidget* s, const QString& name) {
    auto* l = s->findChild<QLabel*>(name);
    // The warning names the missing label; the callers then fail on their null check.
    if (!l) qWarning("no label %s", qPrintable(name));
    return l;
}

// What does not fit on the screen shown, and on its reduced or expanded variant.
QStringList unfitOnScreen(FormMdi& mdi, int n) {
    QStringList out;
    Screen* s = mdi.solapas().currentScreen();
    // When no screen is shown, the problem list has a single entry saying so.
    if (!s) return {QStringLiteral("screen %1 not shown").arg(n)};
    const QString name = screens::formName(n);
    for (const QString& p : lookfit::unfit(s)) out << name + QStringLiteral(": ") + p;
    // A screen with a reduce/expand toggle is checked again in its other state and then clicked
    // back, so later checks see it as before.
    if (auto* toggle = s->findChild<QLabel*>(QStringLiteral("BtnReducirAmpliar"))) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        for (const QString& p : lookfit::unfit(s))
            out << name + QStringLiteral(" (") + toggle->text() + QStringLiteral("): ") + p;
        QTest::mouseClick(toggle, Qt::LeftButton);
    }
    return out;
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT
  private slots:
    void everyTextFits();
    void zoomScalesGeometryAndType();
    void windowKeepsScreenAndPanelInReach();
    void standardDialogsSpeakSpanish();
    void wheelNeverSwitchesScreens();
    void enterPressesFocusedButton();
    void ownFont();
    void tabWalksTopToBottom_data();
    void tabWalksTopToBottom();
    void actingCaptionsShowAHand();
    void captionsStandClear_data();
    void captionsStandClear();
};

void LookTest::everyTextFits() {
    TempApp app;
    // One sample record per register gives every screen something to show, with an ñ to measure a
    // non-ASCII letter.
    for (int g = 0; g < registers::kCount; ++g)
        rs::insertRecord(app, g, QStringLiteral("Muestra"), QString::fromUtf8("Notas ñ"), {});
    FormMdi& mdi = app.enter();
    QStringList problems;
    // The panel with every strip shown in turn, as the user opens them.
    auto panel = [&] {
        for (const QString& p : lookfit::unfit(&mdi.solapas()))
            if (!problems.contains("FormSolapas: " + p)) problems << "FormSolapas: " + p;
    };
    // The first two groups of TabNivel1 each have four tabs in their own registers strip
    // (TabRegistros1, TabRegistros2).
    for (int group = 0; group < 2; ++group) {
        rs::clickTab(mdi, QStringLiteral("TabNivel1"), group);
        for (int op = 0; op < 4; ++op) {
            rs::clickTab(mdi, QStringLiteral("TabRegistros%1").arg(group + 1), op);
            panel();
        }
    }
    rs::clickTab(mdi, QStringLiteral("TabNivel1"), 3);
    panel();
    // Screens 1 to 68 are checked in turn; listing screens between 22 and 56 first list
    // everything, so grid text is measured too.
    for (int n = 1; n <= 68; ++n) {
        showScreen(mdi, n);
        if (n >= 22 && n <= 56 && screens::formName(n).contains(QStringLiteral("Lis")))
            listEverything(mdi.solapas().currentScreen());
        problems << unfitOnScreen(mdi, n);
    }
    // The same walk in a window of 1920 × 1080 pixels, at the zoom that fills it.
    setClientPixels(mdi, 1920, 1040);
    // The enlarged window must give a zoom above 1.7, or this pass would not test a larger zoom.
    QVERIFY(twips::zoom() > 1.7);
    for (int n : {1, 2, 6, 7, 8, 15, 16, 21, 22, 28, 57, 60}) {
        showScreen(mdi, n);
        if (screens::formName(n).contains(QStringLiteral("Lis")))
            listEverything(mdi.solapas().currentScreen());
        for (const QString& p : unfitOnScreen(mdi, n)) problems << QStringLiteral("zoom: ") + p;
    }
    // A second app opened with start() rather than enter() has screen 0 loaded, which is checked
    // as FormPresentacion.
    TempApp splashApp;
    FormMdi& first = splashApp.start();
    for (const QString& p : lookfit::unfit(first.solapas().loadedScreen(0)))
        problems << "FormPresentacion: " + p;
    // Every problem is printed before the single check, so one run shows them all.
    for (const QString& p : std::as_const(problems)) qWarning("%s", qPrintable(p));
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 texts do not fit").arg(problems.size())));
}

void LookTest::zoomScalesGeometryAndType() {
    TempApp app;
    FormMdi& mdi = app.enter();
    Screen* s = mdi.solapas().currentScreen();
    auto* box = s->findChild<QLineEdit*>(QStringLiteral("TxtApellidos"));
    QVERIFY(box);
    const QRect at1 = box->geometry();
    const int font1 = box->font().pixelSize();
    QCOMPARE(twips::zoom(), 1.0);
    // 792 × 573 pixels is zoom 1, so doubling both sides gives zoom 2 exactly.
    setClientPixels(mdi, 2 * 792, 2 * 573);
    QCOMPARE(twips::zoom(), 2.0);
    // Geometry and pixel font size both scale exactly by the zoom.
    QCOMPARE(box->geometry(), QRect(2 * at1.x(), 2 * at1.y(), 2 * at1.width(), 2 * at1.height()));
    QCOMPARE(box->font().pixelSize(), 2 * font1);
    // The panel grows with the screen and stays beside it; positions stay in twips.
    QCOMPARE(twips::width(&mdi.solapas()), screens::kPanelWidth);
    QCOMPARE(mdi.solapas().geometry().left(), s->geometry().right() + 1);
    QCOMPARE(mdi.solapas().height(), twips::toPixels(screens::kPanelHeight));
    // A screen shown at zoom 2 is built at zoom 2.
    rs::clickTab(mdi, QStringLiteral("TabNivel1"), 2);
    Screen* report = mdi.solapas().currentScreen();
    QCOMPARE(report->width(), 2 * 688);  // 10320 twips
    QVERIFY2(lookfit::unfit(report).isEmpty(), qPrintable(lookfit::unfit(report).join('\n')));
    // Back to the opening size: zoom 1 again, the same pixels as before.
    setClientPixels(mdi, 792, 573);  // 11880 × 8595 twips
    QCOMPARE(twips::zoom(), 1.0);
    rs::clickTab(mdi, QStringLiteral("TabNivel1"), 0);
    s = mdi.solapas().currentScreen();
    box = s->findChild<QLineEdit*>(QStringLiteral("TxtApellidos"));
    QCOMPARE(box->geometry(), at1);
}

void LookTest::windowKeepsScreenAndPanelInReach() {
    TempApp app;
    FormMdi& mdi = app.enter();
    // The client is asked to be far smaller than the screen and panel need; its size must still be
    // at least their twips turned into pixels.
    setClientPixels(mdi, 200, 150);
    const QSize least(twips::toPixels(screens::kScreenWidth + screens::kPanelWidth),
                      twips::toPixels(screens::kPanelHeight));
    QVERIFY(mdi.client()->width() >= least.width());
    QVERIFY(mdi.client()->height() >= least.height());
    const QRect client = mdi.client()->rect();
    QVERIFY(client.contains(mdi.solapas().currentScreen()->geometry()));
    QVERIFY(client.contains(mdi.solapas().geometry()));
    QVERIFY(mdi.solapas().isVisible());
}

void LookTest::standardDialogsSpeakSpanish() {
    TempApp app;
    app.enter();
    QStringList buttons;
    // The hook gathers the button texts and answers No at once, so the close question does not
    // wait for a user.
    dialogs::setMessageHook([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons()) buttons << lookfit::plain(b->text());
        return QMessageBox::No;
    });
    app.close(false);
    // The close question offers exactly two buttons, Sí and No.
    QCOMPARE(buttons.size(), 2);
    QVERIFY2(buttons.contains(QString::fromUtf8("Sí")), qPrintable(buttons.join(',')));
    QVERIFY2(buttons.contains(QStringLiteral("No")), qPrintable(buttons.join(',')));

    QStringList texts;
    dialogs::setFileHook([&](QFileDialog& d) {
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            texts << lookfit::plain(b->text());
        for (QLabel* l : d.findChildren<QLabel*>()) texts << lookfit::plain(l->text());
        // The file hook gathers every button and label text and returns no path.
        return QString();
    });
    CommonDialog dialog;
    dialog.Filter = QStringLiteral("Imagen|*.jpg");
    dialog.ShowOpen(nullptr);
    QVERIFY2(texts.contains(QStringLiteral("Abrir")), qPrintable(texts.join(',')));
    QVERIFY2(texts.contains(QStringLiteral("Cancelar")), qPrintable(texts.join(',')));
    QVERIFY2(!texts.contains(QStringLiteral("Open")) && !texts.contains(QStringLiteral("Cancel")),
             qPrintable(texts.join(',')));
    QVERIFY2(!texts.contains(QStringLiteral("Look in:")), qPrintable(texts.join(',')));
    // The file hook is cleared so later file dialogs are not caught by it.
    dialogs::setFileHook({});

    QPrinter printer;
    // The print dialog is built but not shown; its buttons are read directly.
    QPrintDialog print(&printer);
    QStringList printTexts;
    for (QAbstractButton* b : print.findChildren<QAbstractButton*>())
        printTexts << lookfit::plain(b->text());
    QVERIFY2(printTexts.contains(QStringLiteral("Imprimir")), qPrintable(printTexts.join(',')));
}

void LookTest::wheelNeverSwitchesScreens() {
    TempApp app;
    FormMdi& mdi = app.enter();
    for (const char* name : {"TabNivel1", "TabRegistros1", "TabReg1Mostrar"}) {
        TabStrip* t = mdi.solapas().tabStrip(QLatin1String(name));
        const int before = t->Tab();
        Screen* shown = mdi.solapas().currentScreen();
        const QPointF at = t->tabRect(before).center();
        // Three wheel notches (up, down, up) are sent straight to the strip at its current tab's
        // centre.
        for (int delta : {-120, 120, -120}) {
            QWheelEvent wheel(at, t->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(t, &wheel);
        }
        QCOMPARE(t->Tab(), before);
        QCOMPARE(mdi.solapas().currentScreen(), shown);
    }
}

void LookTest::enterPressesFocusedButton() {
    TempApp app;
    FormMdi& mdi = app.enter();
    rs::clickTab(mdi, QStringLiteral("TabRegistros1"), 0);
    Screen* s = mdi.solapas().currentScreen();
    QCOMPARE(s->objectName(), QStringLiteral("FormReg1AnaCompositor"));
    rs::type(s, QStringLiteral("TxtApellidos"), QStringLiteral("Bach"));
    auto* guardar = s->findChild<QPushButton*>(QStringLiteral("BtnGuardar"));
    guardar->setFocus();
    // Without an active window focus may go nowhere, so either state is accepted.
    QVERIFY(guardar->hasFocus() || !QApplication::focusWidget());
    app.messages.clear();
    // Return on the focused Guardar saves one record and shows the saved message.
    QTest::keyClick(guardar, Qt::Key_Return);
    QCOMPARE(rs::count(app, registers::kCompositor), 1);
    QVERIFY(app.messages.texts().contains(mdi.hub().MensaGrabadoBien));
    // Enter (the keypad key) on the same button then leaves the count at one.
    QTest::keyClick(guardar, Qt::Key_Enter);
    QCOMPARE(rs::count(app, registers::kCompositor), 1);  // the saved entry is not saved twice
}

void LookTest::ownFont() {
    TempApp app;
    FormMdi& mdi = app.enter();
    Screen* s = mdi.solapas().currentScreen();
    QCOMPARE(s->font().family(), appearance::kFontFamily);
    QCOMPARE(s->font().pixelSize(), 11);
    // QFontInfo gives the family actually used, so a substituted font would fail this check.
    QCOMPARE(QFontInfo(s->font()).family(), appearance::kFontFamily);
}

void LookTest::tabWalksTopToBottom_data() {
    QTest::addColumn<int>("screen");
    for (int n : {8, 12, 14, 22, 28, 38, 52, 60, 64})
        QTest::newRow(qPrintable(screens::formName(n))) << n;
}

void LookTest::tabWalksTopToBottom() {
    QFETCH(int, screen);
    TempApp app;
    FormMdi& mdi = app.enter();
    showScreen(mdi, screen);
    Screen* s = mdi.solapas().currentScreen();
    QList<QWidget*> stops;
    // A widget is a stop when its focus policy includes Tab focus.
    for (QWidget* w : s->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) stops << w;
    QVERIFY(stops.size() >= 2);
    // Walk the chain from the first control and keep the screen's own stops, in order.
    QList<QWidget*> chain;
    // Following nextInFocusChain from the first stop collects each stop once; the walk ends back
    // at the start or once every stop has been found.
    QWidget* x = stops.first();
    do {
        if (stops.contains(x) && !chain.contains(x)) chain << x;
        x = x->nextInFocusChain();
    } while (x != stops.first() && chain.size() < stops.size());
    // Every stop must be on the chain, or the comparison of counts fails.
    QCOMPARE(chain.size(), stops.size());
    while (chain.first() != stops.first()) chain.move(0, chain.size() - 1);
    // Controls whose tops are less than 120 twips apart count as the same row.
    const int row = twips::toPixels(120);
    int turns = 0;  // the walk goes back to the top once at most (where it started)
    for (int i = 1; i < chain.size(); ++i) {
        const QWidget *a = chain[i - 1], *b = chain[i];
        // Geometry is relative to the parent, so pairs in different containers are not compared.
        if (a->parentWidget() != b->parentWidget()) continue;
        const QRect ra = a->geometry(), rb = b->geometry();
        const bool sameRow = qAbs(ra.top() - rb.top()) < row;
        // A step goes forward when it moves right within a row or down between rows; at most one
        // step may go back.
        const bool forward = sameRow ? rb.left() > ra.left() : rb.top() > ra.top();
        if (!forward) ++turns;
        QVERIFY2(turns <= 1, qPrintable(a->objectName() + " -> " + b->objectName()));
    }
}

void LookTest::actingCaptionsShowAHand() {
    TempApp app;
    FormMdi& mdi = app.enter();
    for (int n : {7, 15, 21}) {
        showScreen(mdi, n);
        const QList<ClickLabel*> acting =
            mdi.solapas().currentScreen()->findChildren<ClickLabel*>();
        // Each of screens 7, 15 and 21 has at least one ClickLabel, and every one must show a
        // pointing hand.
        QVERIFY(!acting.isEmpty());
        for (ClickLabel* l : acting)
            QVERIFY2(l->cursor().shape() == Qt::PointingHandCursor, qPrintable(l->objectName()));
    }
}

void LookTest::captionsStandClear_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("Orquesta entry: Fecha") << 3;
    QTest::newRow("Orquesta show: Fecha") << 17;
    QTest::newRow("listing: REGISTROS") << 22;
    QTest::newRow("reduced show panel: Orden") << 15;
}

// Captions clear of their neighbours: "  Fecha" (its blanks kept) lines its word up with the
// other captions; the listing's "REGISTROS" stands clear of the zoom bar and of the counters'
// column; "Orden" stays off the reduced panel's bottom line.
void LookTest::captionsStandClear() {
    QFETCH(int, screen);
    TempApp app;
    FormMdi& mdi = app.enter();
    showScreen(mdi, screen);
    Screen* s = mdi.solapas().currentScreen();
    // Pixels at zoom 1: "REGISTROS" stood 3 pixels from the zoom bar and read as touching it.
    const int gap = screen == 22 ? 5 : 3;
    if (screen == 3 || screen == 17) {
        // Screens 3 and 17 compare the words of the two captions, so the blanks in "  Fecha" must
        // bring its F level with the G of Género.
        QLabel* fecha = labelNamed(s, QStringLiteral("LabCampoFecha"));
        QLabel* genero = labelNamed(s, QStringLiteral("LabCampoGenero"));
        QVERIFY(fecha && genero);
        QCOMPARE(fecha->text(), QStringLiteral("  Fecha"));
        // The left edges of the two words may differ by one pixel at most.
        QVERIFY2(qAbs(wordsOf(fecha).left() - wordsOf(genero).left()) <= 1,
                 qPrintable(QStringLiteral("Fecha at %1, Género at %2")
                                .arg(wordsOf(fecha).left())
                                .arg(wordsOf(genero).left())));
    } else if (screen == 22) {
        QLabel* registros = labelNamed(s, QStringLiteral("LabRegistros"));
        QLabel* seleccion = labelNamed(s, QStringLiteral("LabSeleccion"));
        auto* bar = s->findChild<QScrollBar*>(QStringLiteral("HScroll"));
        QVERIFY(registros && seleccion && bar);
        const QRect words = wordsOf(registros);
        // The word's left must lie at least the gap past the bar's right edge.
        QVERIFY2(words.left() >= bar->geometry().right() + gap,
                 qPrintable(QStringLiteral("REGISTROS at %1, bar ends at %2")
                                .arg(words.left())
                                .arg(bar->geometry().right())));
        // The same gap is kept between REGISTROS and the selection caption to its right.
        QVERIFY(words.right() + gap <= wordsOf(seleccion).left());
    } else {
        // The reduced state of screen 15's panel is reached through its toggle.
        rs::click(s, QStringLiteral("BtnReducirAmpliar"));
        auto* panel = s->findChild<QFrame*>(QStringLiteral("Frame1"));
        QVERIFY(panel);
        QLabel* orden = nullptr;
        // Orden is found by its text; if several labels match, the last one is used.
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Orden")) orden = l;
        QVERIFY(orden);
        // The last pixel row of the panel is its bottom line, so the word must end at least the
        // gap above it.
        QVERIFY2(wordsOf(orden).bottom() + gap <= panel->height() - 1,
                 qPrintable(QStringLiteral("Orden ends at %1 in a panel %2 high")
                                .arg(wordsOf(orden).bottom())
                                .arg(panel->height())));
    }
}

QTEST_MAIN(LookTest)
#include "test_look.moc"

#include "shell/windowing/appearance.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTranslator>

#include "shell/windowing/twips.h"

namespace appearance {
namespace {

// Enter and Return press the focused button of a screen, the one the keys go to (dialogs keep
// their own default button).
class EnterPressesButton : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b || !b->isEnabled() || qobject_cast<QDialog*>(b->window())) return false;
        b->click();
        return true;
    }
};

// The style draws check boxes, radio buttons, and scroll bars (their arrow buttons) at sizes
// of its own in pixels: they grow with the display zoom as the type does.
class ZoomedStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(m, option, widget);
        if (unscaled_) return base;
        switch (m) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_ScrollBarExtent:
            case PM_ScrollBarSliderMin:
                return qRound(base * twips::zoom());
            default:
                return base;
        }
    }

    // The style draws a scroll bar's arrows at a fixed size: its arrow buttons are drawn as at
    // zoom 1 and magnified, so the arrows grow with their buttons.
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* p,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const SubControls arrows = SC_ScrollBarAddLine | SC_ScrollBarSubLine;
        const double z = twips::zoom();
        if (cc != CC_ScrollBar || !bar || z <= 1.0 || unscaled_ || !(bar->subControls & arrows)) {
            QProxyStyle::drawComplexControl(cc, option, p, widget);
            return;
        }
        QStyleOptionSlider rest(*bar);
        rest.subControls &= ~arrows;
        QProxyStyle::drawComplexControl(cc, &rest, p, widget);
        QStyleOptionSlider buttons(*bar);
        buttons.subControls = bar->subControls & arrows;
        buttons.rect = QRect(0, 0, qRound(bar->rect.width() / z), qRound(bar->rect.height() / z));
        p->save();
        p->translate(bar->rect.topLeft());
        p->scale(z, z);
        unscaled_ = true;
        QProxyStyle::drawComplexControl(cc, &buttons, p, widget);
        unscaled_ = false;
        p->restore();
    }

  private:
    mutable bool unscaled_ = false;  // sizes as at zoom 1 while a part is drawn magnified
};

}  // namespace

void install() {
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    QFont f(kFontFamily);
    f.setPixelSize(twips::fontPixels(kFontPoints));
    QApplication::setFont(f);
    QApplication::setStyle(new ZoomedStyle(QStyleFactory::create(QApplication::style()->name())));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_es"), folder))
        qApp->installTranslator(t);
    else
        delete t;
    qApp->installEventFilter(new EnterPressesButton(qApp));
    // Every window without an icon of its own (the main window, message boxes, the program's
    // dialogs) shows the application's; the desktop entry is named after the same program.
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("ormelia"));
}

QIcon programIcon() {
    QIcon icon;
    for (const char* file :
         {":/images/icono-48.png", ":/images/icono-128.png", ":/images/logo.png"})
        icon.addFile(QLatin1String(file));
    return icon;
}

}  // namespace appearance

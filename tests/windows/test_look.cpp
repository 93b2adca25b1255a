// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// What a player sees, read off the drawn pixels: labels hide whatever lies behind
// them, and every caption is drawn in its own font, size and weight.
#include "games/catalogue.h"
#include "games/countdown.h"
#include "hub/klovo.h"
#include "tests/support/klovotest.h"
#include "ui/form.h"
#include "ui/numtext.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {

QImage grabOf(QWidget* widget, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The box, in device pixels, of the pixels that differ between two pictures.
QRect differenceBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A loud patch right under the control, as any other control could lie there.
QImage withPatchUnder(QWidget* control)
{
    QWidget patch(control->parentWidget());
    patch.setGeometry(control->geometry());
    patch.setAutoFillBackground(true);
    QPalette loud = patch.palette();
    loud.setColor(QPalette::Window, Qt::magenta);
    patch.setPalette(loud);
    patch.stackUnder(control);
    patch.show();
    return grabOf(control->parentWidget(), control->geometry());
}

// Every caption a window shows: its labels, buttons and text boxes with text.
QList<QWidget*> captionsOf(Form& window)
{
    QList<QWidget*> captions;
    for (QWidget* control : window.client()->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
            captions << label;
        else if (qobject_cast<QPushButton*>(control))
            captions << control;
        else if (auto* box = qobject_cast<QLineEdit*>(control); box && !box->text().isEmpty())
            captions << box;
    }
    return captions;
}

struct Caption
{
    QString text;
    QRect area; // where the text is drawn, in the control's coordinates
    int flags;
    QPalette::ColorRole role;
};

Caption captionOf(QWidget* control)
{
    const QRect all = control->rect();
    if (auto* label = qobject_cast<QLabel*>(control))
        return {label->text(), label->contentsRect(),
                int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                QPalette::WindowText};
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return {box->text(), all, Qt::AlignLeft | Qt::AlignVCenter, QPalette::Text};
    auto* button = qobject_cast<QPushButton*>(control);
    const bool underline =
        control->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, control);
    return {button->text(), all,
            Qt::AlignCenter | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
            QPalette::ButtonText};
}

void setCaptionText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(text);
}

// The ink the control's own text puts on it, and the ink the same text leaves
// when drawn in the expected font on the same blank control: each cut to its box.
struct Ink
{
    QImage drawn;
    QImage expected;
};

Ink inkOf(QWidget* control, const QFont& expectedFont)
{
    control->clearFocus(); // no text cursor or focus frame to tell apart
    const Caption caption = captionOf(control);
    const QImage shown = grabOf(control);
    setCaptionText(control, QString());
    const QImage blank = grabOf(control);
    setCaptionText(control, caption.text);

    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        // A text box lays its line out itself: the same box in the expected font.
        QLineEdit twin(control->parentWidget());
        twin.setGeometry(box->geometry());
        twin.setReadOnly(box->isReadOnly());
        twin.setAlignment(box->alignment());
        twin.setFont(expectedFont);
        twin.setText(caption.text);
        twin.setCursorPosition(box->cursorPosition());
        const QImage twinShown = grabOf(&twin);
        twin.setText(QString());
        const QImage twinBlank = grabOf(&twin);
        return {shown.copy(differenceBox(shown, blank)),
                twinShown.copy(differenceBox(twinShown, twinBlank))};
    }
    QImage expected = blank;
    {
        QPainter painter(&expected);
        painter.setFont(expectedFont);
        painter.setPen(control->palette().color(caption.role));
        painter.drawText(caption.area, caption.flags, caption.text);
    }
    return {shown.copy(differenceBox(shown, blank)), expected.copy(differenceBox(expected, blank))};
}

QFont liberationSans(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// Every caption is the classic 8-point UI font, but for About's title and the
// game windows' big clock. Both stand-ins are Liberation Sans.
QFont expectedFontOf(const QString& window, const QString& control)
{
    if (window == "About" && control == "Label3")
        return liberationSans(24, false);
    if (window.startsWith("game") && control == "Clock")
        return liberationSans(24, true);
    return liberationSans(8, false);
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    // Nothing behind a label shows through it, hidden labels shown for the check.
    void labelsHideWhatLiesBehind_data() { addDesignedWindowRows(); }
    void labelsHideWhatLiesBehind()
    {
        QFETCH(QString, name);
        Session fixture;
        Form& form = fixture.forms.get(name);
        form.Show();
        const QList<QLabel*> labels = form.client()->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        for (QLabel* label : labels) {
            label->show();
            const QImage alone = grabOf(form.client(), label->geometry());
            const QRect through = differenceBox(alone, withPatchUnder(label));
            QVERIFY2(through.isEmpty(), qPrintable(QStringLiteral("%1 lets what lies behind show "
                                                                  "through at %2,%3")
                                                       .arg(label->objectName())
                                                       .arg(through.x())
                                                       .arg(through.y())));
        }
    }

    // The help that the pointer brings up hides "Choose a Game.", and "game over"
    // hides the help under it: each looks the same with or without it behind.
    void mainWindowTextsHideTheHelp_data()
    {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("behind");
        for (int k = 1; k <= Klovo::gameCount + 1; ++k)
            QTest::addRow("help(%d) over the default help", k)
                << QString("help(%1)").arg(k) << "help(0)";
        QTest::newRow("game over over the default help") << "Gameover"
                                                         << "help(0)";
        QTest::newRow("game over over a game's help") << "Gameover"
                                                      << "help(1)";
    }
    void mainWindowTextsHideTheHelp()
    {
        QFETCH(QString, front);
        QFETCH(QString, behind);
        Session fixture;
        Klovo& klovo = fixture.window<Klovo>();
        klovo.Show();
        QLabel* shown = labelOf(&klovo, front);
        QLabel* under = labelOf(&klovo, behind);
        for (QLabel* label : klovo.client()->findChildren<QLabel*>())
            if (label->objectName().startsWith("help("))
                label->hide();
        shown->show();
        const QImage alone = grabOf(klovo.client(), shown->geometry());
        under->show();
        const QImage overHelp = grabOf(klovo.client(), shown->geometry());
        QCOMPARE(differenceBox(alone, overHelp), QRect());
        // The check sees something: the text behind does show where nothing covers it.
        shown->hide();
        QVERIFY(!differenceBox(alone, grabOf(klovo.client(), shown->geometry())).isEmpty());
    }

    // Each caption's text takes the room of the same text in its design font: the
    // 8-point UI font, About's 24-point title, and the clock's bold 24 points.
    void captionsInTheirFonts_data() { addDesignedWindowRows(); }
    void captionsInTheirFonts()
    {
        QFETCH(QString, name);
        Session fixture;
        Form& form = fixture.forms.get(name);
        form.Show();
        const QList<QWidget*> captions = captionsOf(form);
        QVERIFY(!captions.isEmpty());
        for (QWidget* control : captions) {
            const Ink ink = inkOf(control, expectedFontOf(name, control->objectName()));
            QVERIFY2(!ink.drawn.isNull(), qPrintable(control->objectName()));
            QVERIFY2(ink.drawn == ink.expected,
                     qPrintable(QStringLiteral("%1: its text is not drawn as in its design font "
                                               "(%2x%3 pixels, in the design font %4x%5)")
                                    .arg(control->objectName())
                                    .arg(ink.drawn.width())
                                    .arg(ink.drawn.height())
                                    .arg(ink.expected.width())
                                    .arg(ink.expected.height())));
        }
    }

    // The clock's digits stand where the design puts them: centred across the
    // label and from its top, whatever the count.
    void clockDigitsWhereDesigned_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("shown");
        // The count at the start, and one digit and two.
        const QStringList counts{textFromNumber(gameSeconds), "9", "10"};
        for (const MatchGame& game : matchGames)
            for (const QString& shown : counts)
                QTest::addRow("%s, %s", game.window, qPrintable(shown))
                    << QString::fromLatin1(game.window) << shown;
    }
    void clockDigitsWhereDesigned()
    {
        QFETCH(QString, window);
        QFETCH(QString, shown);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        QLabel* clock = labelOf(&form, "Clock");
        clock->setText(shown);
        const QImage drawn = grabOf(clock);
        clock->setText(QString());
        const QImage blank = grabOf(clock);
        QImage expected = blank;
        {
            QPainter painter(&expected);
            painter.setFont(liberationSans(24, true));
            painter.setPen(clock->palette().color(QPalette::WindowText));
            painter.drawText(clock->contentsRect(), Qt::AlignHCenter | Qt::AlignTop, shown);
        }
        const QRect ink = differenceBox(drawn, blank);
        QVERIFY(!ink.isEmpty());
        QCOMPARE(ink, differenceBox(expected, blank));
    }

    // The menu titles too, in the windows that have a menu bar.
    void menusInTheUIFont_data() { addDesignedWindowRows(); }
    void menusInTheUIFont()
    {
        QFETCH(QString, name);
        QFETCH(bool, menuBar);
        if (!menuBar)
            QSKIP("this window has no menu bar");
        Session fixture;
        Form& form = fixture.forms.get(name);
        form.Show();
        // The same bar with the same titles, in the UI font, must look the same.
        QMenuBar* bar = form.menuBar();
        QMenuBar twin(&form);
        twin.setGeometry(bar->geometry());
        twin.setFont(liberationSans(8, false));
        for (QAction* menu : bar->actions())
            twin.addMenu(menu->text());
        QVERIFY(!bar->actions().isEmpty());
        QVERIFY(grabOf(bar) == grabOf(&twin));
    }
};

KLOVO_TEST_MAIN(TestLook)
#include "test_look.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The windows at the scale of the screen (QT_SCALE_FACTOR, set per ctest entry)
// and with the fonts of the machine (FONTCONFIG_FILE, likewise): the same logical
// size and layout, pixel art drawn without smoothing, no caption or help text cut
// off, and the counts in the instructions clear of their words.
#include "app/windows.h"
#include "games/catalogue.h"
#include "tests/support/klovotest.h"
#include "tests/windows/scaling_glyphs.h"
#include "ui/form.h"
#include "ui/picture.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionButton>

namespace {

// A window on screen with its layout done; the draws place game3's ball.
Form& shownWindow(Session& fixture, const QString& name)
{
    fixture.random.draws.assign(16, 0.5f);
    Form& form = fixture.forms.get(name);
    form.Show();
    QCoreApplication::sendPostedEvents();
    return form;
}

double expectedScale()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

void loadAllWindows(Session& fixture)
{
    // The ball game draws its start at load.
    fixture.random.draws.assign(16, 0.5f);
    for (const QString& name : klovoWindowNames())
        fixture.forms.get(name).Show();
    QCoreApplication::sendPostedEvents();
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y) | 0xff000000u);
    return colours;
}

QString coloursText(const QSet<QRgb>& colours)
{
    QStringList names;
    for (QRgb colour : colours)
        names.append(QColor(colour).name());
    names.sort();
    return names.join(QLatin1Char(' '));
}

// What the player sees of a control's picture, at the screen's resolution. One
// logical pixel is left out around it, where a border or a fractional edge may fall.
QImage drawnPicture(QWidget* control, QRect pictureArea)
{
    const QPixmap grabbed = control->grab(pictureArea.adjusted(1, 1, -1, -1));
    return grabbed.toImage();
}

// A shown control in front of the part of a label that its text takes, if any. The
// counts in front of the instructions lie there by design, over a run of spaces
// (countsStandApart looks at their pixels).
const QWidget* inFrontOfText(QLabel* label, QSizeF textSize)
{
    if (!label->isVisibleTo(label->window()))
        return nullptr;
    const QRect text =
        QStyle::alignedRect(label->layoutDirection(),
                            QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
                            textSize.toSize(), label->contentsRect())
            .translated(label->pos());
    const QObjectList& siblings = label->parentWidget()->children();
    for (qsizetype above = siblings.indexOf(label) + 1; above < siblings.size(); ++above) {
        auto* control = qobject_cast<QWidget*>(siblings[above]);
        if (!control || !control->isVisibleTo(label->window()) ||
            !control->geometry().intersects(text))
            continue;
        // An image without a picture draws nothing: the main window's pointer catcher.
        if (auto* image = qobject_cast<ImageControl*>(control); image && !image->picture())
            continue;
        const bool countOverSpaces = control->objectName() == QLatin1String("hits") &&
                                     (label->objectName() == QLatin1String("Label3") ||
                                      label->objectName() == QLatin1String("Label5"));
        if (!countOverSpaces)
            return control;
    }
    return nullptr;
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void screenHasTheScale() { QCOMPARE(qApp->devicePixelRatio(), expectedScale()); }

    // The captions are drawn in the metric twin of the design's font whatever the
    // machine has; a private font set (FONTCONFIG_FILE) offers DejaVu alone.
    void captionsUseTheDesignMetrics()
    {
        if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) {
            const QStringList families = QFontDatabase::families();
            // Beside the generic names that Qt itself adds.
            const QStringList allowed = {QStringLiteral("Liberation Sans"),
                                         QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                         QStringLiteral("Monospace")};
            for (const QString& family : families)
                QVERIFY2(family.startsWith(QLatin1String("DejaVu")) || allowed.contains(family),
                         qPrintable(family));
        }
        if (!QFile::exists(QStringLiteral(":/fonts/LiberationSans-Regular.ttf")))
            QSKIP("built to use the system's font");
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
        Session fixture;
        Form& game = fixture.forms.get(QStringLiteral("game1"));
        const QFontInfo clock(labelOf(&game, "Clock")->font());
        QCOMPARE(clock.family(), QStringLiteral("Liberation Sans"));
        QVERIFY(clock.bold());
    }

    void windowsKeepTheirLayout_data() { addDesignedWindowRows(); }
    // Shown on a scaled screen, a window is as large in logical pixels as at scale
    // 1, every control stays where its design put it, and it is drawn at the
    // screen's full resolution.
    void windowsKeepTheirLayout()
    {
        QFETCH(QString, name);
        QFETCH(QSize, client);
        QFETCH(bool, menuBar);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& window = fixture.forms.get(name);
        QHash<QWidget*, QRect> designed;
        const auto controls = window.client()->findChildren<QWidget*>();
        for (QWidget* control : controls)
            designed.insert(control, control->geometry());

        window.Show();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window.client()->size(), client);
        const int menuHeight = menuBar ? window.menuBar()->height() : 0;
        QCOMPARE(menuBar, window.menuWidget() != nullptr);
        QCOMPARE(window.client()->pos(), QPoint(0, menuHeight));
        QCOMPARE(window.size(), client + QSize(0, menuHeight));
        for (QWidget* control : controls)
            QCOMPARE(control->geometry(), designed.value(control));

        const QImage drawn = window.grab().toImage();
        QCOMPARE(drawn.devicePixelRatio(), expectedScale());
        QCOMPARE(drawn.size(), (QSizeF(window.size()) * expectedScale()).toSize());
    }

    // Every picture a game window shows, and a cell given the circle.
    void picturesStayPixelArt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("giveCircle");
        for (const MatchGame& game : matchGames)
            QTest::newRow(game.window) << QString::fromLatin1(game.window) << false;
        QTest::newRow("circle") << "game2" << true;
    }
    // Scaled up, a picture shows only its own colours: any smoothing would blend
    // new tones into the edges. The circle keeps exactly its two.
    void picturesStayPixelArt()
    {
        QFETCH(QString, window);
        QFETCH(bool, giveCircle);
        Session fixture;
        Form& form = shownWindow(fixture, window);
        if (giveCircle) {
            auto* circle = form.findChild<ImageControl*>(QStringLiteral("Image1(0)"));
            auto* cell = form.findChild<PictureBox*>(QStringLiteral("Picture7"));
            QVERIFY(circle && cell);
            cell->setPicture(circle->picture());
        }

        int checked = 0;
        for (PictureControl* control : form.findChildren<PictureControl*>()) {
            const Picture& picture = control->picture();
            if (!control->isVisible() || !picture ||
                (giveCircle && control->objectName() != "Picture7"))
                continue;
            ++checked;
            // A box shows its picture unscaled from its inner corner, cut at its edges.
            const QImage drawn =
                qobject_cast<PictureBox*>(control)
                    ? drawnPicture(control,
                                   QRect(control->contentsRect().topLeft(), picture->size())
                                       .intersected(control->contentsRect()))
                    : drawnPicture(control, control->rect());
            QCOMPARE(drawn.devicePixelRatio(), expectedScale());
            const QSet<QRgb> own = coloursOf(*picture);
            const QSet<QRgb> seen = coloursOf(drawn);
            const QSet<QRgb> blended = QSet<QRgb>(seen).subtract(own);
            QVERIFY2(blended.isEmpty(),
                     qPrintable(control->objectName() +
                                QStringLiteral(": colours not in the picture: ") +
                                coloursText(blended)));
            if (giveCircle)
                QCOMPARE(coloursText(seen), QStringLiteral("#0008a5 #ffffff"));
        }
        QVERIFY2(checked > 0, "the window shows no picture");
    }

    void textsAreNotCut_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& name : klovoWindowNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Every caption fits its label or button, and every help text fits its label
    // once wrapped, at the screen's scale, with no control in front of it. The
    // wall's caption is the one exception: its second "times" lies past the
    // label's right edge by design.
    void textsAreNotCut()
    {
        QFETCH(QString, window);
        Session fixture;
        loadAllWindows(fixture);
        Form& form = fixture.forms.get(window);
        QStringList cut;

        const auto labels = form.findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (window == QLatin1String("game1") && label->objectName() == QLatin1String("Label3"))
                continue;
            const QFontMetricsF metrics(label->font(), label);
            const QRectF room = label->contentsRect();
            const QRectF needed =
                label->wordWrap()
                    ? metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, label->text())
                    : QRectF(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
            const bool fits = needed.width() <= room.width() && needed.height() <= room.height();
            if (!fits)
                cut.append(QStringLiteral("%1 \"%2\" needs %3 x %4 of %5 x %6")
                               .arg(label->objectName(), label->text())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height()));
            else if (const QWidget* cover = inFrontOfText(label, needed.size()))
                cut.append(QStringLiteral("%1 \"%2\" lies under %3")
                               .arg(label->objectName(), label->text(), cover->objectName()));
        }

        const auto buttons = form.findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QString caption = QString(button->text()).remove(QLatin1Char('&'));
            const QFontMetricsF metrics(button->font(), button);
            if (metrics.horizontalAdvance(caption) > room.width() ||
                metrics.height() > room.height())
                cut.append(QStringLiteral("%1 \"%2\"").arg(button->objectName(), caption));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The games that count the hits still needed.
    void countsStandApart_data()
    {
        QTest::addColumn<QString>("window");
        for (const MatchGame& game : matchGames) {
            if (game.scoring == Scoring::RaceTheClock)
                QTest::newRow(game.window) << QString::fromLatin1(game.window);
        }
    }
    // The count in the instruction reads as a word of its own: its label lies over
    // the run of spaces only, so the words on either side show whole, as the
    // caption alone draws them, with bare background between them and the count's
    // ink. Two logical pixels are most of a space at 8 points; one would run the
    // glyphs together once smoothed.
    void countsStandApart()
    {
        QFETCH(QString, window);
        Session fixture;
        Form& form = shownWindow(fixture, window);
        QLabel* hits = labelOf(&form, "hits");
        // The instruction is the label under the count, its run of spaces where the
        // count goes.
        QLabel* caption = nullptr;
        for (QLabel* label : form.client()->findChildren<QLabel*>()) {
            if (label != hits && label->geometry().intersects(hits->geometry()) &&
                label->text().contains(QStringLiteral("  ")))
                caption = label;
        }
        QVERIFY2(caption, "no instruction under the count");
        const qsizetype run = caption->text().indexOf(QStringLiteral("  "));
        const QString before = caption->text().left(run);
        const QString after = caption->text().mid(run).trimmed().section(QLatin1Char(' '), 0, 0);

        const CaptionAroundCount line = captionAroundCount(caption, hits, before, after);
        const QString measured = QStringLiteral("\"%1\" ends at %2, the count spans %3 to %4, "
                                                "\"%6\" starts at %5")
                                     .arg(before)
                                     .arg(line.wordsBeforeEnd)
                                     .arg(line.countInkStart)
                                     .arg(line.countInkEnd)
                                     .arg(line.wordsAfterStart)
                                     .arg(after);
        QVERIFY2(line.wordsBeforeSeen && line.wordsAfterSeen, qPrintable(measured));
        QVERIFY2(
            line.wordsBeforeEnd <= line.count.left(),
            qPrintable(QStringLiteral("the count's label starts at %1; ").arg(line.count.left()) +
                       measured));
        QVERIFY2(line.wordsAfterStart >= line.count.x() + line.count.width(),
                 qPrintable(QStringLiteral("the count's label ends at %1; ")
                                .arg(line.count.x() + line.count.width()) +
                            measured));
        constexpr qreal leastGap = 2;
        QVERIFY2(line.gapBefore() >= leastGap, qPrintable(measured));
        QVERIFY2(line.gapAfter() >= leastGap, qPrintable(measured));
    }
};

KLOVO_TEST_MAIN(TestScaling)
#include "test_scaling.moc"

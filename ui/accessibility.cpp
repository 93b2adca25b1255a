// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/accessibility.h"

#include "ui/form.h"
#include "ui/picture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegion>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

// The label a reader hears this control in, when the two read as one line.
const char* const readInKey = "klovoReadIn";
// Words a reader hears before a label's own text, where the window draws none.
const char* const captionKey = "klovoReaderCaption";
// A window that a reader reads whole as it opens.
const char* const dialogKey = "klovoReadAsDialog";
// A locked text box that a reader reads as a line of the window's text.
const char* const lineKey = "klovoReadAsLine";
// The news a window reads after its title.
const char* const newsKey = "klovoNewsReadWithTitle";

const QLabel* readIn(const QWidget* control)
{
    return qobject_cast<const QLabel*>(control->property(readInKey).value<QObject*>());
}

bool paintsWholeBox(const QWidget* control)
{
    return control->autoFillBackground() || control->testAttribute(Qt::WA_OpaquePaintEvent);
}

// Whether opaque controls in front of it hide all of it from the eye.
bool whollyCovered(const QWidget* control)
{
    const QWidget* area = control->parentWidget();
    QRegion uncovered(control->geometry());
    const QObjectList& siblings = area->children(); // back to front
    for (qsizetype k = siblings.indexOf(control) + 1; k < siblings.size() && !uncovered.isEmpty();
         ++k) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(k));
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(area) &&
            paintsWholeBox(sibling))
            uncovered -= sibling->geometry();
    }
    return uncovered.isEmpty();
}

bool hiddenFromReaders(const QWidget* control)
{
    return readIn(control) || whollyCovered(control);
}

bool isFormArea(const QWidget* widget)
{
    const auto* form = widget ? qobject_cast<const Form*>(widget->parentWidget()) : nullptr;
    return form && form->client() == widget;
}

// A picture box or image. An image with no picture draws nothing: it is not showing,
// so that a reader looking for what lies under the pointer passes it by.
class PictureInterface : public QAccessibleWidget
{
public:
    explicit PictureInterface(QWidget* control) : QAccessibleWidget(control, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* image = qobject_cast<const ImageControl*>(widget());
        if (image && !image->picture())
            state.invisible = true;
        return state;
    }
};

// The area a window's controls are drawn on. Qt lists its controls back to front,
// and its hit test answers the first whose box holds the point, the back-most; a
// reader that walks the list for the point does the same. This one lists them front
// to back, and answers the control the pointer is over.
class FormAreaInterface : public QAccessibleWidget
{
public:
    explicit FormAreaInterface(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    QAccessibleInterface* child(int index) const override
    {
        return QAccessibleWidget::child(childCount() - 1 - index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int backToFront = QAccessibleWidget::indexOfChild(child);
        return backToFront < 0 ? backToFront : childCount() - 1 - backToFront;
    }

    // The first that shows to a reader: what a reader walking the list finds too.
    // A text read in another line is found as that line, which spans it.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int k = 0; k < childCount(); ++k) {
            QAccessibleInterface* control = child(k);
            if (control && !control->state().invisible && control->rect().contains(x, y))
                return control;
        }
        return nullptr;
    }
};

// Tells a reader that a label just covered is no longer showing, and one uncovered
// again is: readers keep what they were told. Qt tells them that every label of a
// window shown is showing, also one covered or read in another line: that is
// taken back. Watches a window's area only while a reader is there.
class CoverWatch : public QObject
{
public:
    explicit CoverWatch(QObject* parent) : QObject(parent) {}

    static void watch(QWidget* area)
    {
        static QPointer<CoverWatch> instance;
        if (!instance)
            instance = new CoverWatch(qApp);
        instance->add(area);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* control = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                control->installEventFilter(this);
            break;
        case QEvent::Show:
            if (auto* label = qobject_cast<QLabel*>(watched); label && hiddenFromReaders(label))
                takeBackShowing(label);
            [[fallthrough]];
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ZOrderChange:
            if (auto* control = qobject_cast<QWidget*>(watched);
                control && m_hidden.contains(control->parentWidget()))
                recheck(control->parentWidget());
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Qt tells that a widget shows right after its show event.
    static void takeBackShowing(QLabel* label)
    {
        QTimer::singleShot(0, label, [label] {
            if (label->isVisible() && hiddenFromReaders(label)) {
                QAccessibleEvent hidden(label, QAccessible::ObjectHide);
                QAccessible::updateAccessibility(&hidden);
            }
        });
    }

    void add(QWidget* area)
    {
        if (m_hidden.contains(area))
            return;
        m_hidden.insert(area, hiddenLabels(area));
        area->installEventFilter(this);
        for (QObject* child : area->children())
            child->installEventFilter(this);
        connect(area, &QObject::destroyed, this, [this, area] { m_hidden.remove(area); });
    }

    static QSet<QLabel*> hiddenLabels(QWidget* area)
    {
        QSet<QLabel*> hidden;
        for (QObject* child : area->children()) {
            auto* label = qobject_cast<QLabel*>(child);
            if (label && !readIn(label) && whollyCovered(label))
                hidden.insert(label);
        }
        return hidden;
    }

    void recheck(QWidget* area)
    {
        const QSet<QLabel*> now = hiddenLabels(area);
        QSet<QLabel*>& before = m_hidden[area];
        for (QLabel* label : before - now) {
            // In a hidden window it is told as the window shows.
            if (!label->isVisible())
                continue;
            QAccessibleEvent shown(label, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
        for (QLabel* label : now - before) {
            QAccessibleEvent hidden(label, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hidden);
        }
        before = now;
    }

    QHash<QWidget*, QSet<QLabel*>> m_hidden;
};

// A window's label: its name is its text (or its accessibleName), after the words
// the window does not draw; it is not showing while opaque controls in front of it
// cover it, nor when it is read in another label.
class FormLabelInterface : public QAccessibleWidget
{
public:
    explicit FormLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
        // Qt makes a label's interface as its text is first set, reader or none.
        if (QAccessible::isActive())
            CoverWatch::watch(label->parentWidget());
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        QString name = label()->accessibleName();
        if (name.isEmpty())
            name = label()->text();
        const QString caption = label()->property(captionKey).toString();
        return caption.isEmpty() ? name : caption + QLatin1Char(' ') + name;
    }

    QAccessible::State state() const override
    {
        // A reader that came after the label was made.
        CoverWatch::watch(label()->parentWidget());
        QAccessible::State state = QAccessibleWidget::state();
        if (hiddenFromReaders(label()))
            state.invisible = true;
        return state;
    }

    // A line spans the texts read in it.
    QRect rect() const override
    {
        QRect line = QAccessibleWidget::rect();
        for (QObject* sibling : label()->parentWidget()->children()) {
            auto* part = qobject_cast<QLabel*>(sibling);
            if (part && readIn(part) == label() && part->isVisible())
                line |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
        }
        return line;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface* buddy =
                    QAccessible::queryAccessibleInterface(label()->buddy()))
                related.append({buddy, QAccessible::Labelled});
        }
        return related;
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A locked box read as a line of its window's text. Tab still stops on it, but a
// reader takes a focusable text for a control's label and leaves it out of the
// window it reads as it opens (Orca 51 does): it tells the reader it is a text.
class LineInterface : public QAccessibleWidget
{
public:
    explicit LineInterface(QWidget* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

// A window: a dialog for a reader when it asks to be read whole as it opens, which
// may be asked after Qt made its interface (setting the title already reports it).
class FormWindowInterface : public QAccessibleWidget
{
public:
    explicit FormWindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QAccessible::Role role() const override
    {
        return widget()->property(dialogKey).toBool() ? QAccessible::Dialog : QAccessible::Window;
    }
};

QAccessibleInterface* formsInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Qt's accessibility cache owns the interface and drops it with the widget.
    if (className == QLatin1String("PictureControl"))
        return new PictureInterface(widget);
    if (className == QLatin1String("Form"))
        return new FormWindowInterface(widget);
    if (className == QLatin1String("QLineEdit") && isReadAsLine(static_cast<QLineEdit*>(widget)))
        return new LineInterface(widget);
    if (className == QLatin1String("QWidget") && isFormArea(widget))
        return new FormAreaInterface(widget);
    if (className == QLatin1String("QLabel") && isFormArea(widget->parentWidget()))
        return new FormLabelInterface(static_cast<QLabel*>(widget));
    return nullptr;
}

} // namespace

void readCountInCaption(QLabel* caption, QLabel* count)
{
    static const QRegularExpression room(QStringLiteral(" {2,}"));
    QString text = caption->text();
    if (const QRegularExpressionMatch gap = room.match(text); gap.hasMatch())
        text.replace(gap.capturedStart(), gap.capturedLength(),
                     QStringLiteral(" %1 ").arg(count->text()));
    caption->setAccessibleName(text);
    count->setProperty(readInKey, QVariant::fromValue<QObject*>(caption));
}

void readAsOneLine(QLabel* first, const QList<QLabel*>& rest)
{
    QStringList words{first->text().trimmed()};
    for (QLabel* label : rest) {
        words << label->text().trimmed();
        label->setProperty(readInKey, QVariant::fromValue<QObject*>(first));
    }
    first->setAccessibleName(words.join(QLatin1Char(' ')));
}

void readAsDialog(QWidget* window)
{
    window->setProperty(dialogKey, true);
}

void readAsLine(QLineEdit* box)
{
    box->setProperty(lineKey, true);
    // Qt makes a box's interface as its text is first set: the next one reads as a line.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box);
    if (made && made->role() != QAccessible::StaticText)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

bool isReadAsLine(const QLineEdit* box)
{
    return box->property(lineKey).toBool();
}

void readWithCaption(QLabel* value, const QString& caption)
{
    value->setProperty(captionKey, caption);
}

void exposeFormsToReaders()
{
    QAccessible::installFactory(formsInterface);
}

void readNewsWithTitle(QWidget* window, const QString& news)
{
    if (!QAccessible::isActive() && newsReadWithTitle(window).isEmpty())
        return;
    window->setProperty(newsKey, news);
    window->setAccessibleName(news.isEmpty() ? QString()
                                             : window->windowTitle() + QStringLiteral(". ") + news);
}

QString newsReadWithTitle(const QWidget* window)
{
    return window->property(newsKey).toString();
}

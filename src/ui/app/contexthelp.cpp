/*
 * Stores a help topic number as a dynamic property on widgets and resolves F1 to the nearest such
 * topic by walking up the parent chain. ContextHelp, installed as an application event filter,
 * calls its callback with that topic and consumes the key.
 */
#include "ui/app/contexthelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vz::ui {

namespace {
constexpr const char *kTopicProperty = "vzHelpTopic";
} // namespace

void setHelpTopic(QWidget *widget, int topic)
{
    if (widget)
        widget->setProperty(kTopicProperty, topic);
}

int helpTopicFor(const QWidget *widget, int fallback)
{
    // A widget without its own topic inherits its nearest ancestor's; a null widget gives the
    // fallback at once.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant topic = w->property(kTopicProperty);
        if (topic.isValid())
            return topic.toInt();
    }
    return fallback;
}

ContextHelp::ContextHelp(std::function<void(int topic)> openTopic, int fallback, QObject *parent)
    : QObject(parent), m_openTopic(std::move(openTopic)), m_fallback(fallback)
{
}

bool ContextHelp::eventFilter(QObject *watched, QEvent *event)
{
    // Application filters see a key press before the focused widget does.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
        // Without a focused widget, the active window and then the watched widget become the
        // starting point.
        QWidget *where = QApplication::focusWidget();
        if (!where)
            where = QApplication::activeWindow();
        if (!where)
            where = static_cast<QWidget *>(watched);
        if (m_openTopic)
            m_openTopic(helpTopicFor(where, m_fallback));
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vz::ui

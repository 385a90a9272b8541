// F1: the help page of where the user is. A widget or window names its page with
// setHelpTopic(); F1 opens the page of the focused widget, or of the nearest parent or
// window that names one, or the contents.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vz::ui {

void setHelpTopic(QWidget *widget, int topic);
// The page for `widget`: its own, its parents', its window's, else `fallback`.
int helpTopicFor(const QWidget *widget, int fallback);

// Catches F1 anywhere in the application (install on the application).
class ContextHelp : public QObject {
public:
    ContextHelp(std::function<void(int topic)> openTopic, int fallback, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(int)> m_openTopic;
    int m_fallback;
};

} // namespace vz::ui

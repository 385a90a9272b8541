// MessageDialog: the program's one message window, laid out by the core's rules
// (width from the longest line, Japanese wrapping, buttons sized to their captions).
#pragma once

#include "app/session/messageboxlayout.h"
#include "base/messages.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;

namespace vz::ui {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(const MessageRequest &request, QWidget *parent = nullptr);

    int result() const { return m_result; }
    bool checked() const;
    const MessageBoxLayout &layoutInfo() const { return m_layout; }
    QPushButton *button(int index) const { return m_buttons.value(index); }

    std::function<void(int topic)> openHelp;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    MessageRequest m_request;
    MessageBoxLayout m_layout;
    QList<QPushButton *> m_buttons;
    QCheckBox *m_checkBox = nullptr;
    int m_result = Res::Cancel;
};

// Messages shown with MessageDialog; every call beeps first.
class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget *parent = nullptr) : m_parent(parent) {}
    MessageAnswer showMessage(const MessageRequest &request) override;
    void setParent(QWidget *parent) { m_parent = parent; }
    std::function<void(int topic)> openHelp;
    // Tests: called with the dialog just before it runs, instead of a user.
    std::function<void(MessageDialog &)> onShow;

private:
    QWidget *m_parent;
};

} // namespace vz::ui

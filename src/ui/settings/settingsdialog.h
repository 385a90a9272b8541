// SettingsDialog: the window of every settings form (詳細設定 with its pages, 簡単設定,
// 現金出納帳タイプの設定, 項目の設定, 計算式の設定). Its widgets are built from the form's
// controls; every user action goes to the form and the widgets then show the form again.
#pragma once

#include "app/session/userinterface.h"
#include "settings/settingsform.h"

#include <QDialog>
#include <QMap>
#include <functional>

class QTabWidget;
class QTableWidget;
class QWidget;
class QBoxLayout;

namespace vz {
class BookTypeModel;
}

namespace vz::ui {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(SettingsForm &form, const UserInterface::SettingsDialogSupport &support,
                   std::function<bool()> accept, QWidget *parent = nullptr);
    ~SettingsDialog() override;

    // The widget of a control (tests).
    QWidget *widgetOf(const std::string &id) const { return m_widgets.value(QString::fromStdString(id)); }
    QTabWidget *tabs() const { return m_tabs; }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildControl(const Control &c);
    void refresh();
    void refreshNames();
    void chooseColour(const std::string &id);

    SettingsForm &m_form;
    UserInterface::SettingsDialogSupport m_support;
    std::function<bool()> m_accept;
    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_names = nullptr; // the book types' names
    BookTypeModel *m_bookTypes = nullptr;
    QMap<QString, QWidget *> m_widgets; // by control id: the control's own widget
    QMap<QString, QWidget *> m_labels;  // by control id: its caption or frame
    bool m_refreshing = false;
};

} // namespace vz::ui

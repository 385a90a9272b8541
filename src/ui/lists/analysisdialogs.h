// The dialogs of sorting, summaries, search and replace: thin windows over the core's
// requests and models (lists/analysisdialogs.h, lists/summaries.h, lists/replace.h).
#pragma once

#include "base/messages.h"
#include "lists/analysisdialogs.h"
#include "lists/replace.h"
#include "lists/summaries.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace vz::ui {

// ファイル選択ダイアログ: several account names, the check box 銀行間だけでの並べ替え.
class FileSelectionDialog : public QDialog {
    Q_OBJECT
public:
    FileSelectionDialog(const FileSelectionRequest &request, QWidget *parent = nullptr);
    FileSelectionAnswer answer() const;
    QListWidget *list() const { return m_list; }
    QCheckBox *depositOnlyBox() const { return m_depositOnly; }
    std::function<void(int topic)> openHelp;

private:
    QListWidget *m_list = nullptr;
    QCheckBox *m_depositOnly = nullptr;
};

// 年月日別集計: two digit boxes; OK shows the first failing check and stays open.
class DateRangeDialog : public QDialog {
    Q_OBJECT
public:
    DateRangeDialog(const DateRangeDialogModel &model, Messages &messages, QWidget *parent = nullptr);
    DateRangeAnswer answer() const;
    QLineEdit *firstBox() const { return m_first; }
    QLineEdit *secondBox() const { return m_second; }
    void accept() override;

private:
    DateRangeDialogModel m_model;
    Messages &m_messages;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
};

// 摘要検索: one text box.
class SearchTextDialog : public QDialog {
    Q_OBJECT
public:
    SearchTextDialog(const SearchTextRequest &request, QWidget *parent = nullptr);
    std::string text() const;
    QLineEdit *box() const { return m_box; }

private:
    QLineEdit *m_box = nullptr;
};

// The subject or description of 科目別集計 and 摘要別集計.
class ListChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ListChoiceDialog(const ListChoiceRequest &request, QWidget *parent = nullptr);
    int chosen() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list = nullptr;
};

// The replace dialog of the three 検索・置換 commands.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    ReplaceDialog(ReplaceDialogModel &model, Messages &messages, QWidget *parent = nullptr);
    QComboBox *searchBox() const { return m_search; }
    QComboBox *replacementBox() const { return m_replacement; }
    QRadioButton *fromTopButton() const { return m_fromTop; }
    void accept() override;
    std::function<void(int topic)> openHelp;

private:
    ReplaceDialogModel &m_model;
    Messages &m_messages;
    QComboBox *m_search = nullptr;
    QComboBox *m_replacement = nullptr;
    QRadioButton *m_fromCursor = nullptr;
    QRadioButton *m_fromTop = nullptr;
};

} // namespace vz::ui

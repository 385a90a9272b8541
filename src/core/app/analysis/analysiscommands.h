// Sorting, summary tables, search and replace as commands of the main window: the views
// made from the shown book (one undo step each, never written over the book's file), the
// date sort, the replace commands, and what the other commands need to know about views.
#pragma once

#include "ledger/book.h"
#include "lists/summaries.h"

#include <optional>
#include <string>
#include <vector>

namespace vz {

class Session;
class BookDocument;
struct BookOpenContext;
class CodeLists;
struct ListSettings;
class Messages;

namespace analysis_text {
inline constexpr const char *kSubjectChoiceCaption = "科目別集計";
inline constexpr const char *kDescriptionChoiceCaption = "摘要別集計";
} // namespace analysis_text

// A sort or summary view is shown: 現金出納帳, 預金出納帳, the account box, the transfers and
// 預金出納帳の更新 wait for 元に戻す.
bool showsAnalysisView(const BookDocument &doc);
// Refuses with the deposit commands' message (deposit_text::kViewShown) while a view is
// shown; true when refused.
bool refusedInAnalysisView(Session &s);

// The subject list's shown rows in the order its picker holds them.
std::vector<SubjectEntry> subjectListRows(Session &s);
std::vector<SubjectEntry> subjectListRows(CodeLists &lists, const ListSettings &settings, Messages &messages);
// The description list's shown texts in the order its picker holds them.
std::vector<std::string> descriptionListRows(Session &s);

// The deposit book of an account that holds the shown book's fiscal year: the year's copy a
// year change left ("<account>_令和7年度.csv") when there is one, else the account's book.
std::string depositBookForShownYear(Session &s, const std::string &accountName);
// The lines of an account's deposit book (depositBookForShownYear), without its heading and
// total rows. A missing, unreadable or partly read
// file is reported with the book file's messages and gives nullopt.
std::optional<std::vector<BookRow>> readDepositBookLines(Session &s, const std::string &accountName);
// A book file read as the window opens one (the same questions and messages), without showing
// it; nullopt (reported) when it is missing, unreadable, no book or read only partly.
std::optional<Book> readBookFileAt(Session &s, const std::string &path, bool deposit);
// The same three without the session: the shown document, the settings and the read rules
// of `context` (what the batch tool reads with).
std::string depositBookForShownYear(const BookDocument &shown, const std::string &accountName,
                                    const BookOpenContext &context);
std::optional<std::vector<BookRow>>
readDepositBookLines(const BookDocument &shown, const std::string &accountName, BookOpenContext &context);
std::optional<Book> readBookFileAt(const std::string &path, bool deposit, BookOpenContext &context);
// The accounts of the main window's account box, in table order.
std::vector<std::string> accountNames(Session &s);

// 全科目集計表 of the shown book, or 連結・科目集計表 with the named accounts' deposit books,
// without dialogs (the batch tool). Returns whether a table was made.
bool makeSubjectTableView(Session &s, const std::vector<std::string> &accounts);
// The same on a document of its own, with the subject list's rows and the read rules and
// settings of `context`: the table is one edit of the document (a view, no unsaved change).
bool makeSubjectTableView(BookDocument &doc, const std::vector<std::string> &accounts,
                          const std::vector<SubjectEntry> &subjects, BookOpenContext &context);

} // namespace vz

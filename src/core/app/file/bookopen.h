// Opening and writing a book document without the session: the read rules, the era question,
// the settings a file decides, the recalculation and the year box of a book just read, and a
// document's bytes written to a file. The session keeps the choice of file, the lock, the
// daily copy and the questions of 開く and the saves, and calls these; the batch tool's read
// commands call them directly.
#pragma once

#include "base/messages.h"
#include "calendar/clock.h"
#include "calendar/datepicker.h"
#include "grid/columnrules.h"
#include "io/atomicfile.h"
#include "ledger/bookdocument.h"
#include "ledger/dates.h"
#include "ledger/recalc.h"
#include "settings/settingsrecords.h"

#include <optional>
#include <string>

namespace vz {

// What reading a book needs besides its file: the settings (the file decides some of their
// options, and a deposit book's balance goes to its account), the ledger's column rules, the
// messages, the era boundary of the run, and the date picker and clock the year box reads.
struct BookOpenContext {
    SettingsRecords &settings;
    const ColumnRules &rules;
    Messages &messages;
    int newEraBaseYear = 0;
    const DatePickerState &picker;
    const Clock &clock;
};

// A name a book file may have: ".csv", or a backup's ".cs~" or ".old" (in any letter case).
bool hasBookExtension(const std::string &name);

// A backup (".cs~", automatic under "AutoBak") says so before it is shown.
void announceBackup(const std::string &path, Messages &messages);

// The name of the document's kind of book: "預金出納帳", or the title of a cash book's slot.
std::string bookNameOf(const BookDocument &doc, const SettingsRecords &settings);

// The rules a book at `path` is interpreted with.
BookReadRules bookReadRulesOf(const ComRecord &com, const ColumnRules &rules, int newEraBaseYear,
                              bool deposit, const std::string &path);

// Interprets a book file's bytes; an era book whose first line has no code yet asks which
// era its dates are of, and is interpreted again with the answer.
BookReadResult interpretBookAsking(const std::string &bytes, BookReadRules rules, Messages &messages);

// Reads and interprets a book file. A missing, unreadable or foreign file gives nullopt with
// its message shown; a partly read book is returned with `partial` set for the caller to
// judge. `bytes`, when given, receives the file's bytes exactly as they were read.
std::optional<BookReadResult> readBookAt(const std::string &path, const BookReadRules &rules,
                                         Messages &messages, std::string *bytes = nullptr);

// The date rules' context of a document: the settings, its year and era boxes, the picker
// and the clock.
DateContext dateContextOf(const BookDocument &doc, const BookOpenContext &context);

// The recalculation context of a document under the settings.
RecalcContext recalcContextOf(const BookDocument &doc, const ComRecord &com, const ColumnRules &rules,
                              bool partial = false);
// Recalculates the document; a deposit book its file holds whole reports its balance to its
// own account in `accounts`. False when the book does not add up.
bool recalculateDocument(BookDocument &doc, const RecalcContext &ctx, BankAccounts &accounts,
                         Messages &messages);
// The year and era boxes of the document from its rows.
void setupYearBoxOf(BookDocument &doc, const DateContext &ctx, Messages &messages);

// Puts a read book into the document: the settings the file decides, the book slot a cash
// book's name chooses, the carry marker, the recalculation and the year box, with the
// messages opening shows. Returns false for a partly read book (shown, with its message).
bool installReadBook(BookDocument &doc, BookReadResult &&read, BookFileIdentity file,
                     BookOpenContext &context);

// Tells the user a book was opened for viewing only (another running copy holds it, or its
// file may not be written) unless `quietWhenNotWritable` and only the file is not writable.
void tellViewOnly(const BookFileIdentity &file, bool quietWhenNotWritable, Messages &messages);

// Opens the book at `path` into the document for reading: checked, announced, read,
// interpreted and installed as 開く does, without a lock or a daily copy beside it. False,
// with the message shown, when no book could be read or it was read only in part.
bool openBookDocument(BookDocument &doc, const std::string &path, bool deposit, BookOpenContext &context);

// How a document is written: the title row's date style, the version, the screen scale and
// the book name the file keeps, and whether the previous file becomes its ".cs~" copy.
struct BookSaveContext {
    DateStyle dateStyle = DateStyle::Western;
    int pixelsPerInch = 96;
    std::string bookName; // "" for deposit books
    bool rotatesBackup = false;
};

// Writes the document's rows to `target` atomically. A cell without a CP932 form or a failed
// write shows its message (a target the user may not write is the caller's to explain:
// `notWritable` is set) and leaves the file as it was.
WriteResult writeBookDocument(const BookDocument &doc, const std::string &target,
                              const BookSaveContext &context, Messages &messages);

} // namespace vz

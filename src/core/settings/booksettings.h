// The 50 book slots of "NoteCom.ini" (`BookSettings`) and the deposit-book column
// titles of "BankItem.ini" (`brec`), with their defaults and line layouts.
#pragma once

#include "settings/machinedefaults.h"

#include <array>
#include <string>

namespace vz {

// The book-type dialog clamps and range-checks slot rows against this count, so a row is always 0
// to 49 and its row box reads 1 to 50.
constexpr std::size_t kBookSlotCount = 50;

// Versions of "VoroZer.ini" from which "NoteCom.ini" and "BankItem.ini" have the memo
// and section-code titles, and the price and quantity titles.
constexpr int kSinceMemoTitles = 118;
// These versions go as the third argument of the visitor's text call for the memo and section-code
// title lines and for the price and quantity title lines, in both visitBookSlotLines and
// visitBankItemLines.
constexpr int kSincePriceTitles = 140;

// One slot of `BookSettings`.
struct BookSlot {
    // Every slot starts in use; when the book type changes, the book-type dialog sets this to 0 in
    // all slots and back to 1 in the chosen one, leaving exactly one slot in use.
    int inUse = 1;
    int reservedNote1 = 0, reservedNote2 = 0, reservedNote3 = 0;
    std::string bookCode;
    std::string bookTitle;
    std::string accountingCode = "111";
    std::string moneyKind = "現金";
    std::string bookBalance = "0";
    std::string nCheck;
    // The 13 fields from here to balanceTitle are the column titles in the order that titlesOf and
    // setTitles use, positions 0 to 12, which is also the order of the title boxes t0 to t12.
    std::string lineNumberTitle = "No";
    std::string dateTitle = "年月日";
    std::string subjectCodeTitle = "Kｺｰﾄﾞ";
    std::string subjectTitle = "科目";
    std::string memoTitle = "メモ";
    std::string sectionCodeTitle = "Bｺｰﾄﾞ";
    std::string descriptionCodeTitle = "Tｺｰﾄﾞ";
    std::string descriptionTitle = "摘  要";
    std::string priceTitle = "価格";
    std::string quantityTitle = "数量";
    std::string incomeTitle = "収入金額";
    std::string expenseTitle = "支出金額";
    std::string balanceTitle = "差引残高";
    // An empty path shows in the book-type dialog as the code folder with a trailing "/"; on
    // accept, a box without a file name after its last separator is stored here as empty again.
    std::string subjectListPath;
    std::string descriptionListPath;
    std::string subAccountCode;
    std::string ndmystr;
};

using BookSlots = std::array<BookSlot, kBookSlotCount>;

// The slots of a missing "NoteCom.ini": all in use, slots 0-2 named, list files in the
// data folder's "CashCode".
BookSlots defaultBookSettings(const MachineDefaults &machine);

// Visits one slot's lines in order, pairing each key with its field; the calls are the line order
// of the slot, so inserting or moving a call shifts every later line read or written.
template <class Record, class Visitor> void visitBookSlotLines(Record &s, Visitor &v)
{
    v.integer("useNameFlg", s.inUse);
    v.integer("dmyNote1", s.reservedNote1);
    v.integer("dmyNote2", s.reservedNote2);
    v.integer("dmyNote3", s.reservedNote3);
    v.text("nCode", s.bookCode);
    v.text("TitleName", s.bookTitle);
    v.text("nDepoCode", s.accountingCode);
    v.text("nDepoKind", s.moneyKind);
    v.text("nKouzaZan", s.bookBalance);
    v.text("nCheck", s.nCheck);
    v.text("NoTxt", s.lineNumberTitle);
    v.text("ymdTxt", s.dateTitle);
    v.text("kcodeTxt", s.subjectCodeTitle);
    v.text("kamokuTxt", s.subjectTitle);
    // Only these four lines carry a version argument; every other line of a slot has none.
    v.text("hcodeTxt", s.memoTitle, kSinceMemoTitles);
    v.text("bcodeTxt", s.sectionCodeTitle, kSinceMemoTitles);
    v.text("tcodeTxt", s.descriptionCodeTitle);
    v.text("tekiyouTxt", s.descriptionTitle);
    v.text("teikaTxt", s.priceTitle, kSincePriceTitles);
    v.text("sryouTxt", s.quantityTitle, kSincePriceTitles);
    v.text("inkinTxt", s.incomeTitle);
    v.text("outkinTxt", s.expenseTitle);
    v.text("zanTxt", s.balanceTitle);
    v.text("useKamoku", s.subjectListPath);
    v.text("useTekiyou", s.descriptionListPath);
    v.text("nHojyoCode", s.subAccountCode);
    v.text("ndmystr", s.ndmystr);
}

// `brec`: the titles of columns 0 to 12 of every deposit book.
struct BankItemRecord {
    // Same 13 titles in the same order as the titles of BookSlot, so titlesOf and setTitles can
    // turn either record into one TitleSet; only the income and expense defaults differ.
    std::string lineNumberTitle = "No";
    std::string dateTitle = "年月日";
    std::string subjectCodeTitle = "Kｺｰﾄﾞ";
    std::string subjectTitle = "科目";
    std::string memoTitle = "メモ";
    std::string sectionCodeTitle = "Bｺｰﾄﾞ";
    std::string descriptionCodeTitle = "Tｺｰﾄﾞ";
    std::string descriptionTitle = "摘  要";
    std::string priceTitle = "価格";
    std::string quantityTitle = "数量";
    std::string incomeTitle = "預入金額";
    std::string expenseTitle = "払戻金額";
    std::string balanceTitle = "差引残高";
    std::string bDmyTxt; // reserved
};

// Fourteen lines, each key being the slot key with a "b" prefix and an upper-case first letter, in
// the same column order as the titles of visitBookSlotLines.
template <class Record, class Visitor> void visitBankItemLines(Record &b, Visitor &v)
{
    v.text("bNoTxt", b.lineNumberTitle);
    v.text("bYmdTxt", b.dateTitle);
    v.text("bKcodeTxt", b.subjectCodeTitle);
    v.text("bKamokuTxt", b.subjectTitle);
    v.text("bHcodeTxt", b.memoTitle, kSinceMemoTitles);
    v.text("bBcodeTxt", b.sectionCodeTitle, kSinceMemoTitles);
    v.text("bTcodeTxt", b.descriptionCodeTitle);
    v.text("bTekiyouTxt", b.descriptionTitle);
    v.text("bTeikaTxt", b.priceTitle, kSincePriceTitles);
    v.text("bSryouTxt", b.quantityTitle, kSincePriceTitles);
    v.text("bInkinTxt", b.incomeTitle);
    v.text("bOutkinTxt", b.expenseTitle);
    v.text("bZanTxt", b.balanceTitle);
    // bDmyTxt has no place in TitleSet, so titlesOf and setTitles never read or change it.
    v.text("bDmyTxt", b.bDmyTxt);
}

} // namespace vz

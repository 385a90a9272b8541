// The 50 book slots of "NoteCom.ini" (`BookSettings`) and the deposit-book column
// titles of "BankItem.ini" (`brec`), with their defaults and line layouts.
#pragma once

#include "settings/machinedefaults.h"

#include <array>
#include <string>

namespace vz {

constexpr std::size_t kBookSlotCount = 50;

// Versions of "VoroZer.ini" from which "NoteCom.ini" and "BankItem.ini" have the memo
// and section-code titles, and the price and quantity titles.
constexpr int kSinceMemoTitles = 118;
constexpr int kSincePriceTitles = 140;

// One slot of `BookSettings`.
struct BookSlot {
    int inUse = 1;
    int dmyNote1 = 0, dmyNote2 = 0, dmyNote3 = 0;
    std::string nCode;
    std::string bookTitle;
    std::string nDepoCode = "111";
    std::string nDepoKind = "現金";
    std::string nKouzaZan = "0";
    std::string nCheck;
    std::string NoTxt = "No";
    std::string ymdTxt = "年月日";
    std::string kcodeTxt = "Kｺｰﾄﾞ";
    std::string kamokuTxt = "科目";
    std::string hcodeTxt = "メモ";
    std::string bcodeTxt = "Bｺｰﾄﾞ";
    std::string tcodeTxt = "Tｺｰﾄﾞ";
    std::string tekiyouTxt = "摘  要";
    std::string teikaTxt = "価格";
    std::string sryouTxt = "数量";
    std::string inkinTxt = "収入金額";
    std::string outkinTxt = "支出金額";
    std::string zanTxt = "差引残高";
    std::string subjectListPath;
    std::string descriptionListPath;
    std::string nHojyoCode;
    std::string ndmystr;
};

using BookSlots = std::array<BookSlot, kBookSlotCount>;

// The slots of a missing "NoteCom.ini": all in use, slots 0-2 named, list files in the
// data folder's "CashCode".
BookSlots defaultBookSettings(const MachineDefaults &machine);

template <class Record, class Visitor> void visitBookSlotLines(Record &s, Visitor &v)
{
    v.integer("useNameFlg", s.inUse);
    v.integer("dmyNote1", s.dmyNote1);
    v.integer("dmyNote2", s.dmyNote2);
    v.integer("dmyNote3", s.dmyNote3);
    v.text("nCode", s.nCode);
    v.text("TitleName", s.bookTitle);
    v.text("nDepoCode", s.nDepoCode);
    v.text("nDepoKind", s.nDepoKind);
    v.text("nKouzaZan", s.nKouzaZan);
    v.text("nCheck", s.nCheck);
    v.text("NoTxt", s.NoTxt);
    v.text("ymdTxt", s.ymdTxt);
    v.text("kcodeTxt", s.kcodeTxt);
    v.text("kamokuTxt", s.kamokuTxt);
    v.text("hcodeTxt", s.hcodeTxt, kSinceMemoTitles);
    v.text("bcodeTxt", s.bcodeTxt, kSinceMemoTitles);
    v.text("tcodeTxt", s.tcodeTxt);
    v.text("tekiyouTxt", s.tekiyouTxt);
    v.text("teikaTxt", s.teikaTxt, kSincePriceTitles);
    v.text("sryouTxt", s.sryouTxt, kSincePriceTitles);
    v.text("inkinTxt", s.inkinTxt);
    v.text("outkinTxt", s.outkinTxt);
    v.text("zanTxt", s.zanTxt);
    v.text("useKamoku", s.subjectListPath);
    v.text("useTekiyou", s.descriptionListPath);
    v.text("nHojyoCode", s.nHojyoCode);
    v.text("ndmystr", s.ndmystr);
}

// `brec`: the titles of columns 0 to 12 of every deposit book.
struct BankItemRecord {
    std::string bNoTxt = "No";
    std::string bYmdTxt = "年月日";
    std::string bKcodeTxt = "Kｺｰﾄﾞ";
    std::string bKamokuTxt = "科目";
    std::string bHcodeTxt = "メモ";
    std::string bBcodeTxt = "Bｺｰﾄﾞ";
    std::string bTcodeTxt = "Tｺｰﾄﾞ";
    std::string bTekiyouTxt = "摘  要";
    std::string bTeikaTxt = "価格";
    std::string bSryouTxt = "数量";
    std::string bInkinTxt = "預入金額";
    std::string bOutkinTxt = "払戻金額";
    std::string bZanTxt = "差引残高";
    std::string bDmyTxt; // reserved
};

template <class Record, class Visitor> void visitBankItemLines(Record &b, Visitor &v)
{
    v.text("bNoTxt", b.bNoTxt);
    v.text("bYmdTxt", b.bYmdTxt);
    v.text("bKcodeTxt", b.bKcodeTxt);
    v.text("bKamokuTxt", b.bKamokuTxt);
    v.text("bHcodeTxt", b.bHcodeTxt, kSinceMemoTitles);
    v.text("bBcodeTxt", b.bBcodeTxt, kSinceMemoTitles);
    v.text("bTcodeTxt", b.bTcodeTxt);
    v.text("bTekiyouTxt", b.bTekiyouTxt);
    v.text("bTeikaTxt", b.bTeikaTxt, kSincePriceTitles);
    v.text("bSryouTxt", b.bSryouTxt, kSincePriceTitles);
    v.text("bInkinTxt", b.bInkinTxt);
    v.text("bOutkinTxt", b.bOutkinTxt);
    v.text("bZanTxt", b.bZanTxt);
    v.text("bDmyTxt", b.bDmyTxt);
}

} // namespace vz

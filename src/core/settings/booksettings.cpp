/*
 * Builds the slots used when "NoteCom.ini" is missing: every slot's subject and description list
 * paths point into the data folder's "CashCode" folder, slots 0 to 2 get code "01" and a title,
 * and slot 1 gets its own income, expense and balance titles.
 */
#include "settings/booksettings.h"

#include "io/paths.h"

namespace vz {

BookSlots defaultBookSettings(const MachineDefaults &machine)
{
    BookSlots slots;
    const std::string codeFolder = joinPath(machine.dataFolder, "CashCode");
    for (BookSlot &s : slots) {
        s.subjectListPath = joinPath(codeFolder, "Kamoku3.kmd");
        s.descriptionListPath = joinPath(codeFolder, "Tekiyou.tkd");
    }
    static const char *const names[] = {"現金出納帳", "緑区子供会会計ノート", "泉５班会計簿"};
    // Only slots 0 to 2 get a code and title; the other 47 slots keep empty strings for both.
    for (std::size_t i = 0; i < 3; ++i) {
        slots[i].bookCode = "01";
        slots[i].bookTitle = names[i];
    }
    slots[1].incomeTitle = "収 入";
    slots[1].expenseTitle = "支 出";
    slots[1].balanceTitle = "残 高";
    return slots;
}

} // namespace vz

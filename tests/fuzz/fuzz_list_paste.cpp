// Fuzz target of pasting clipboard text into a list editor: any text, at any cell, as cells
// or as whole rows, leaves a list of 1 to 999 rows whose subject codes are at most four
// characters, and undo brings the list back.
#include "base/scriptedmessages.h"
#include "io/encoding.h"
#include "lists/listeditor.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    vz::ScriptedMessages messages;
    std::string clipboard(reinterpret_cast<const char *>(data) + 2, size - 2);
    vz::ListEditorHooks hooks;
    hooks.clipboardText = [&clipboard] { return clipboard; };
    hooks.setClipboardText = [](const std::string &) {};
    vz::ListEditor editor(vz::ListKind::Subject, messages, hooks);
    editor.open(vz::ListEditorSetup{"/nonexistent/none.kmd", "", "", "", 1, 1});
    for (int i = 0; i < data[0] % 8; ++i)
        editor.run(vz::ListEditor::Command::AddRow);
    const int row = 1 + data[1] % editor.rowCount();
    const int col = 1 + (data[1] >> 4) % vz::ListEditor::kLastColumn;
    if (data[0] & 0x80) {
        editor.setSelection({1, 1, 1, vz::ListEditor::kLastColumn});
        editor.run(vz::ListEditor::Command::Copy);
    }
    const std::vector<vz::ListRow> before = editor.rows();
    editor.setSelection({row, col, row, col});
    editor.run(vz::ListEditor::Command::Paste);
    if (editor.rowCount() < 2 || editor.rowCount() > vz::kMaxListRows + 1)
        std::abort();
    for (const vz::ListRow &r : editor.rows())
        if (vz::codePointCount(r.code) > 4)
            std::abort();
    if (editor.rows() != before) {
        editor.run(vz::ListEditor::Command::Undo);
        if (editor.rows() != before)
            std::abort();
    }
    return 0;
}

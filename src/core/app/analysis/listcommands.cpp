// The code lists' commands of the main window.
#include "app/analysis/listcommands.h"

#include "app/edit/editcommands.h"
#include "app/session/commandactions.h"
#include "app/session/session.h"
#include "io/paths.h"
#include "lists/listeditor.h"
#include "lists/listpicker.h"
#include "lists/listtext.h"

#include <algorithm>
#include <memory>

namespace vz {

ListSettings listSettings(Session &s)
{
    return listSettingsOf(s.document(), s.settings(), s.folders.dataFolder);
}

ListSettings listSettingsOf(const BookDocument &doc, const SettingsRecords &settings,
                            const std::string &dataFolder)
{
    const ComRecord &c = settings.com;
    // The slot is clamped into 0..kBookSlotCount-1, so a slot of -1 uses slot 0 instead of
    // indexing outside the array.
    const BookSlot &slot = settings.bookSlots[static_cast<std::size_t>(
        std::clamp(doc.slot, 0, static_cast<int>(kBookSlotCount) - 1))];
    ListSettings l;
    l.dataFolder = dataFolder;
    l.subjectSetting = c.subjectListPath;
    l.descriptionSetting = c.descriptionListPath;
    l.subjectOfType = slot.subjectListPath;
    l.descriptionOfType = slot.descriptionListPath;
    // The by-use flags are read from the common settings.
    l.subjectsByUse = c.subjectsPickedByUse();
    l.descriptionsByUse = c.descriptionsPickedByUse();
    return l;
}

PickerList &listInUse(Session &s, ListKind kind)
{
    // Reads the list only when the code lists need it; later calls return the same object.
    return s.codeLists.inUse(kind, listSettings(s), s.messages());
}

std::optional<ListChoice> showListPicker(Session &s, ListKind kind)
{
    ComRecord &c = s.com();
    // Reloaded rather than taken in use, so the picker shows the list file as it is now.
    PickerList &list = s.codeLists.reload(kind, listSettings(s), s.messages());
    const bool subject = kind == ListKind::Subject;
    PickerBounds bounds = subject ? PickerBounds{c.subjectPickerLeft, c.subjectPickerTop,
                                                 c.subjectPickerWidth, c.subjectPickerHeight}
                                  : PickerBounds{c.descriptionPickerLeft, c.descriptionPickerTop,
                                                 c.descriptionPickerWidth, c.descriptionPickerHeight};
    ListPicker picker(list, bounds);
    // Toggling the by-use order in the picker writes '1' or '0' straight into the common settings.
    picker.onByUseChanged = [&c, subject](bool on) {
        if (subject)
            c.setSubjectPickerByUse(on ? '1' : '0');
        else
            c.setDescriptionPickerByUse(on ? '1' : '0');
    };
    const std::optional<int> pos = s.ui().runListPicker(picker);
    // Every closing stores where the window was; a moved window makes the settings worth saving.
    const int oldLeft = subject ? c.subjectPickerLeft : c.descriptionPickerLeft;
    // Bounds are stored only when the picker reports a positive width. Only a change in the left
    // edge marks the document modified; a new top, width or height alone is stored without that
    // mark.
    if (picker.bounds.width > 0) {
        if (subject) {
            c.subjectPickerLeft = picker.bounds.left;
            c.subjectPickerTop = picker.bounds.top;
            c.subjectPickerWidth = picker.bounds.width;
            c.subjectPickerHeight = picker.bounds.height;
        } else {
            c.descriptionPickerLeft = picker.bounds.left;
            c.descriptionPickerTop = picker.bounds.top;
            c.descriptionPickerWidth = picker.bounds.width;
            c.descriptionPickerHeight = picker.bounds.height;
        }
        if (picker.bounds.left != oldLeft)
            s.document().markModified(ModifiedReason::SettingsChanged);
    }
    // The picker's position is 1-based: a cancel (nullopt) or a value outside 1..size gives no
    // choice.
    if (!pos || *pos < 1 || *pos > list.size())
        return std::nullopt;
    return chooseListRow(list, *pos, s.messages());
}

bool enterListCode(Session &s, int row, int column)
{
    const Book &shown = s.book();
    // Row 0 and rows at or past maxl are not ledger lines.
    if (row < 1 || row >= shown.maxl())
        return false;
    // Three cases: a filled subject code cell, a filled subject name cell, or a filled description
    // code with its description still empty. Any other cell leaves the line alone.
    const bool subjectCode = column == col::SubjectCode && !shown.at(row, col::SubjectCode).empty();
    const bool subjectName = column == col::Subject && !shown.at(row, col::Subject).empty();
    const bool descriptionCode = column == col::DescriptionCode &&
                                 !shown.at(row, col::DescriptionCode).empty() &&
                                 shown.at(row, col::Description).empty();
    if (!subjectCode && !subjectName && !descriptionCode)
        return false;
    // The description case looks codes up in the description list; both subject cases use the
    // subject list.
    const PickerList &list = listInUse(s, descriptionCode ? ListKind::Description : ListKind::Subject);
    // typeInto passes the shown book to the lambda, whose result says whether the line changed.
    return s.document().typeInto([&](Book &b) {
        if (subjectCode)
            return enterSubjectCode(b, row, list, s.messages());
        if (subjectName)
            return enterSubjectNumber(b, row, list);
        return enterDescriptionCode(b, row, list, s.messages());
    });
}

namespace {

bool pickIntoLine(Session &s, ListKind kind)
{
    BookDocument &ob = s.document();
    const int row = ob.currentRow();
    std::optional<ListChoice> choice = showListPicker(s, kind);
    // The row is taken before the picker opens; an empty name counts as nothing chosen, and a row
    // outside the lines rejects the choice.
    if (!choice || choice->name.empty() || row < 1 || row >= ob.book().maxl())
        return false;
    BookEdit edit(s);
    if (kind == ListKind::Subject) {
        edit.book().set(row, col::SubjectCode, choice->code);
        edit.book().set(row, col::Subject, choice->name);
    } else {
        // A description choice is written with the subject list at hand as well as the chosen
        // description.
        applyDescriptionChoice(edit.book(), row, *choice, listInUse(s, ListKind::Subject));
    }
    edit.commit();
    return true;
}

void openEditor(Session &s, ListKind kind)
{
    const bool subject = kind == ListKind::Subject;
    ListEditorHooks hooks;
    // Turns the editor's file request into the user interface's file dialog request field by
    // field.
    hooks.chooseFile = [&s](const ListFileDialog &d) {
        FileDialogRequest r;
        r.save = d.save;
        r.folder = d.folder;
        r.fileName = d.fileName;
        r.filter = d.filter;
        r.defaultSuffix = d.suffix;
        return s.ui().chooseFile(r);
    };
    hooks.clipboardText = [&s] { return s.ui().clipboardText(); };
    hooks.setClipboardText = [&s](const std::string &text) { s.ui().setClipboardText(text); };
    hooks.isRemovable = [&s](const std::string &path) { return s.platform().isRemovable(path); };
    hooks.beep = [&s] { s.ui().beep(); };
    hooks.openHelp = [&s](int topic) { s.platform().openHelp(topic); };
    hooks.subjects = [&s]() -> const PickerList & { return listInUse(s, ListKind::Subject); };
    hooks.pickSubject = [&s]() -> std::optional<std::string> {
        std::optional<ListChoice> choice = showListPicker(s, ListKind::Subject);
        if (!choice || choice->name.empty())
            return std::nullopt;
        return choice->name;
    };
    // Stores the path for the open book's type in its slot, writes the book settings when settings
    // files exist, makes the path the one in use and marks the document modified.
    hooks.useAsStandard = [&s, subject](const std::string &path) {
        BookSlot &slot = s.settings().bookSlots[static_cast<std::size_t>(
            std::clamp(s.document().slot, 0, static_cast<int>(kBookSlotCount) - 1))];
        (subject ? slot.subjectListPath : slot.descriptionListPath) = path;
        if (SettingsFiles *files = s.settingsFiles())
            files->writeBookSettings(s.settings().bookSlots);
        (subject ? s.com().subjectListPath : s.com().descriptionListPath) = path;
        s.document().markModified(ModifiedReason::SettingsChanged);
    };
    hooks.fileChosen = [&s, subject](const std::string &path, bool savedUnderName) {
        (subject ? s.com().subjectListPath : s.com().descriptionListPath) = path;
        // A file only opened changes the path in use in memory; saving under a name also records
        // its folder and marks the settings for saving.
        if (savedUnderName) {
            s.com().codeListFolder = folderOf(path);
            s.document().markModified(ModifiedReason::SettingsChanged);
        }
    };
    hooks.reloadPicker = [&s, kind] { s.codeLists.reload(kind, listSettings(s), s.messages()); };

    auto editor = std::make_unique<ListEditor>(kind, s.messages(), std::move(hooks));
    ListEditorSetup setup;
    setup.file = listSettings(s).file(kind);
    setup.codeFolder = s.com().codeListFolder;
    setup.dataFolder = s.folders.dataFolder;
    setup.bookTypeName = s.bookName();
    setup.selectsCellOnEntry = s.com().selectsCellOnEntry();
    if (subject) {
        setup.row = s.codeLists.editorRow;
        setup.top = s.codeLists.editorTop;
    }
    editor->open(setup);
    // The raw pointer lets onClosed read the editor after ownership moves to the user interface
    // below.
    ListEditor *shown = editor.get();
    // The subject editor opens where it was left.
    if (subject)
        editor->onClosed = [&s, shown] {
            s.codeLists.editorRow = shown->currentRow();
            s.codeLists.editorTop = shown->topRow;
        };
    s.ui().runListEditor(std::move(editor));
}

} // namespace

namespace action {

bool subjectList(Session &s)
{
    return pickIntoLine(s, ListKind::Subject);
}

bool descriptionList(Session &s)
{
    return pickIntoLine(s, ListKind::Description);
}

bool makeSubjectList(Session &s)
{
    openEditor(s, ListKind::Subject);
    return true;
}

bool makeDescriptionList(Session &s)
{
    openEditor(s, ListKind::Description);
    return true;
}

bool subjectCodeFill(Session &s)
{
    // Nothing is filled unless the user confirms with OK.
    if (s.messages().show(list_text::kAutoFillAsk, MsgKind::Confirmation, Btn::OkCancel, Def::Ok) != Res::Ok)
        return false;
    const PickerList &subjects = listInUse(s, ListKind::Subject);
    BookEdit edit(s);
    // When no code was filled the edit is not committed and the command reports no change.
    if (fillSubjectCodes(edit.book(), subjects) == 0)
        return false;
    edit.commit();
    return true;
}

bool addDescription(Session &s)
{
    BookDocument &ob = s.document();
    // Requires the cursor in the Description column on a line at or after row 1.
    if (ob.currentColumn() != col::Description || ob.currentRow() < 1 || ob.currentRow() > ob.book().maxl())
        return false;
    // Text selected inside the cell is preferred, when that hook is set, over the whole cell.
    std::string text = s.codeLists.selectedCellText ? s.codeLists.selectedCellText() : std::string();
    if (text.empty())
        text = ob.book().at(ob.currentRow(), col::Description);
    if (text.empty())
        return false;
    if (s.messages().show("「" + text + "」" + list_text::kAddAskAfter, MsgKind::Confirmation, Btn::OkCancel,
                          Def::Ok) != Res::Ok)
        return false;
    // The description is added under the current line's subject.
    return vz::addDescription(listInUse(s, ListKind::Description), text,
                              std::string(ob.book().at(ob.currentRow(), col::Subject)), s.messages());
}

} // namespace action

} // namespace vz

// The list pickers and editors as the user meets them: Enter, Down, a click and Esc in a
// picker, its usage-order box and headings; typing, the code cut, undo and closing in an
// editor's window, and the key table a script runs too (tests/data/list_editor_keys.txt).
#include "../core/listkeycases.h"
#include "base/scriptedmessages.h"
#include "gridsteps.h"
#include "io/encoding.h"
#include "io/textfile.h"
#include "lists/listeditor.h"
#include "lists/listpicker.h"
#include "ui/grid/editablegrid.h"
#include "ui/lists/listeditorwindow.h"
#include "ui/lists/listpickerdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace vz;
using namespace vz::ui;

namespace {

// Writes `utf8` as CP932 bytes in binary mode, so the CRLF line ends reach the file unchanged, and
// returns the full path for loading.
std::string writeList(const QTemporaryDir &dir, const char *name, const std::string &utf8)
{
    const std::string path = dir.filePath(QString::fromUtf8(name)).toStdString();
    std::ofstream(path, std::ios::binary) << encodeCp932(utf8).text;
    return path;
}

// A subject-list editor's window over a list file of `utf8` text, shown.
struct EditorWindow {
    // `path` can use `dir` here only because `dir` is declared first and so is already
    // constructed.
    explicit EditorWindow(const std::string &utf8) : path(writeList(dir, "k.kmd", utf8))
    {
        // The hooks are left empty. `messages` is a member, so it answers every question the model
        // raises for as long as the window lives.
        auto model = std::make_unique<ListEditor>(ListKind::Subject, messages, ListEditorHooks{});
        model->open(ListEditorSetup{path, "", dir.path().toStdString(), "現金出納帳", 1, 1});
        window = std::make_unique<ListEditorWindow>(std::move(model), QApplication::font());
        window->show();
    }
    QTemporaryDir dir;
    std::string path;
    ScriptedMessages messages;
    // Declared last, so it is destroyed first, before the messages and the temporary directory it
    // was built over.
    std::unique_ptr<ListEditorWindow> window;
};

// Runs `steps` once the modal window below is running.
void whenShown(std::function<void()> steps)
{
    // A zero timeout fires only on the next pass of an event loop. Here that is the modal loop
    // `choose()` starts, so the steps run against a live dialog rather than before it.
    QTimer::singleShot(0, std::move(steps));
}

} // namespace

// Each slot writes its own list file into its own temporary directory, so no slot sees another's
// files.
class TestLists : public QObject {
    Q_OBJECT
private slots:
    void pickerChoosesByKeysAndClickAndEscChoosesNothing()
    {
        QTemporaryDir dir;
        PickerList list(ListKind::Subject);
        list.load(writeList(dir, "k.kmd",
                            "1,401,会費,1,\r\n2,402,寄付金,0,\r\n3,111,現金,1,4\r\n4,513,会議費,1,\r\n"));
        // One picker is shared by the three dialogs below, so its stored bounds and last choice
        // carry from one showing to the next.
        ListPicker picker(list, PickerBounds{});
        {
            ListPickerDialog dialog(picker, QApplication::font());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("科目リスト（k.kmd）"));
            QCOMPARE(dialog.maxLabel->text(), QStringLiteral("Max:3"));
            // The number column pads to five characters, so item 2 shows as four spaces and a 2.
            QCOMPARE(dialog.grid->item(1, 0)->text(), QStringLiteral("    2"));
            whenShown([&] {
                // The current row starts at row 0 (item 1). Down moves to row 1, so Return chooses
                // item 2.
                QTest::keyClick(dialog.grid, Qt::Key_Down);
                QTest::keyClick(dialog.grid, Qt::Key_Return);
            });
            // `choose()` runs the dialog modally and returns the chosen item number, or nothing
            // when the dialog is left without a choice.
            QCOMPARE(dialog.choose(), std::optional<int>(2));
            // The window's place is kept for the next showing.
            QVERIFY(picker.bounds.width > 0);
        }
        {
            ListPickerDialog dialog(picker, QApplication::font());
            // The row chosen last is current again.
            QCOMPARE(dialog.grid->currentRow(), 1);
            whenShown([&] { QTest::keyClick(dialog.grid, Qt::Key_Escape); });
            QCOMPARE(dialog.choose(), std::nullopt);
        }
        {
            ListPickerDialog dialog(picker, QApplication::font());
            whenShown([&] {
                // Row 2, column 2 is the name cell of item 3. A single click on it is enough to
                // choose.
                const QRect cell = dialog.grid->visualItemRect(dialog.grid->item(2, 2));
                QTest::mouseClick(dialog.grid->viewport(), Qt::LeftButton, {}, cell.center());
            });
            QCOMPARE(dialog.choose(), std::optional<int>(3));
        }
    }

    void pickerBoxOrdersByUsageAndHeadingsFollowTheWidth()
    {
        QTemporaryDir dir;
        PickerList list(ListKind::Description);
        list.load(writeList(dir, "t.tkd", "1,01,a,,\r\n2,02,b,,7\r\n3,03,c,,2\r\n"));
        ListPicker picker(list, PickerBounds{});
        bool stored = false;
        // The callback records what the picker is told, so the test can see that ticking the box
        // reached the picker.
        picker.onByUseChanged = [&](bool on) { stored = on; };
        ListPickerDialog dialog(picker, QApplication::font());
        // Ticking the box calls back at once, with no event loop, which is why `stored` can be
        // checked on the next line.
        dialog.byUseBox->setChecked(true);
        QVERIFY(stored);
        // Usage is the fifth field: blank for a, 7 for b and 2 for c. By usage b comes first, and
        // it keeps its own number 2 in column 0.
        QCOMPARE(dialog.grid->item(0, 2)->text(), QStringLiteral("b"));
        QCOMPARE(dialog.grid->item(0, 0)->text(), QStringLiteral("    2"));
        QCOMPARE(dialog.grid->currentRow(), 0);
        // The dialog is shown and exposed first, so the resizes below act on a visible window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(300, 400);
        // At 300 pixels wide the heading is the short form; at 400 it is padded wider.
        QCOMPARE(dialog.grid->horizontalHeaderItem(2)->text(), QStringLiteral("  摘　要"));
        dialog.resize(400, 400);
        QCOMPARE(dialog.grid->horizontalHeaderItem(2)->text(), QStringLiteral("           摘  要"));
    }

    void editorWindowTypesCutsUndoesAndAsksOnClosing()
    {
        EditorWindow shown("1,401,会費,1,\r\n2,402,寄付金,1,\r\n");
        ListEditorWindow &window = *shown.window;
        ScriptedMessages &messages = shown.messages;
        const std::string &path = shown.path;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("科目リストの作成（k.kmd）"));
        QCOMPARE(window.maxLabel->text(), QStringLiteral("Max:2"));
        EditableGrid *grid = window.grid();
        grid->setFocus();
        // The grid and the model are each told the current cell, so keys go to the model's cell at
        // (2, 1).
        grid->setCurrent(2, 1);
        window.editor().cellEntered(2, 1);
        // Six digits are typed but only "1234" is kept, so the code cell stops at four characters.
        QTest::keyClicks(grid, QStringLiteral("123456"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(window.editor().cell(2, 1), std::string("1234"));
        QCOMPARE(grid->currentColumn(), 2);
        // Enter from the flag column of the last row appends a row.
        grid->setCurrent(2, 3);
        window.editor().cellEntered(2, 3);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(window.maxLabel->text(), QStringLiteral("Max:3"));
        QCOMPARE(grid->currentRow(), 3);
        // Undo runs in reverse order: first the appended row goes (Max back to 2), then the code
        // edit is undone, bringing back 402.
        window.action(ListEditor::Command::Undo)->trigger();
        QCOMPARE(window.maxLabel->text(), QStringLiteral("Max:2"));
        window.action(ListEditor::Command::Undo)->trigger();
        QCOMPARE(window.editor().cell(2, 1), std::string("402"));
        // Through the input method: no composition in the code column, and a code committed in
        // full-width digits is the code; the name column composes.
        grid->setCurrent(2, 1);
        window.editor().cellEntered(2, 1);
        QVERIFY(!grid->testAttribute(Qt::WA_InputMethodEnabled));
        QInputMethodEvent code;
        code.setCommitString(QStringLiteral("４０５"));
        QApplication::sendEvent(grid, &code);
        QCOMPARE(window.editor().cell(2, 1), std::string("405"));
        grid->setCurrent(2, 2);
        // Moving to the name column turns input-method composition back on.
        QVERIFY(grid->testAttribute(Qt::WA_InputMethodEnabled));
        // Esc asks; No closes without writing.
        window.action(ListEditor::Command::Redo)->trigger();
        // The queued No answers the single question Esc raises; `messages.shown` confirms exactly
        // one was shown.
        messages.queue(Res::No);
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.editor().isOpen());
        QCOMPARE(messages.shown.size(), std::size_t(1));
        std::string bytes;
        readFileBytes(path, bytes);
        // The file is byte-for-byte what `writeList` wrote, so answering No wrote nothing.
        QCOMPARE(bytes, encodeCp932("1,401,会費,1,\r\n2,402,寄付金,1,\r\n").text);
    }

    void editorWindowEndsInTheCellAndRowsOfTheKeyTable()
    {
        // The directory macro and the file name are adjacent string literals, joined at compile
        // time into one path.
        const test::ListKeyCases table = test::readListKeyCases(VZ_TEST_DATA_DIR "/list_editor_keys.txt");
        // An empty table would let the loop pass without checking anything.
        QVERIFY(!table.cases.empty());
        for (const test::ListKeyCase &c : table.cases) {
            const QByteArray name = QByteArray::fromStdString(c.name);
            // Each case gets a new directory and window over the same list text, so no case
            // inherits another's edits.
            EditorWindow shown(table.list);
            ListEditorWindow &window = *shown.window;
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            EditableGrid *grid = window.grid();
            grid->setFocus();
            // `pressGridStep` returns false for a step name it does not know, and the message
            // names that step.
            for (const std::string &step : c.steps)
                QVERIFY2(test::pressGridStep(grid, step),
                         (name + ": no key " + QByteArray::fromStdString(step)).constData());
            const ListEditor &e = window.editor();
            // The inequality covers both cases: a case marked closed must leave the editor closed,
            // and any other case must leave it open.
            QVERIFY2(e.isOpen() != c.closed, name.constData());
            if (c.closed)
                continue;
            const QByteArray where =
                QByteArray::number(e.currentRow()) + " " + QByteArray::number(e.currentColumn());
            // The model's position and the grid's position are checked separately, so they must
            // agree as well as match the table.
            QVERIFY2(e.currentRow() == c.row && e.currentColumn() == c.col,
                     (name + ": at " + where).constData());
            QVERIFY2(grid->currentRow() == c.row && grid->currentColumn() == c.col,
                     (name + ": grid").constData());
            // The rows are flattened to one string in the table's own form, so a failure prints
            // what the editor actually holds.
            const std::string rows = test::listKeyRows(e);
            QVERIFY2(rows == c.rows, (name + ": " + QByteArray::fromStdString(rows)).constData());
        }
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"

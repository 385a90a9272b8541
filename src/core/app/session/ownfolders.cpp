#include "app/session/ownfolders.h"

#include "app/session/startup.h"
#include "base/messages.h"
#include "io/atomicfile.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "settings/comrecord.h"

#include <filesystem>

namespace vz {

namespace fs = std::filesystem;
using namespace own_folder_text;

namespace {

std::string normal(const std::string &path)
{
    std::string p = fs::path(absolutePath(path)).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// The real path when it exists (a link to the data folder is the data folder).
std::string real(const std::string &path)
{
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(normal(path), ec);
    return ec ? normal(path) : normal(p.string());
}

bool within(const std::string &path, const std::string &folder)
{
    if (folder.empty())
        return false;
    if (path == folder || folder == "/")
        return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

bool insideData(const std::string &path, const std::string &dataFolder)
{
    return within(normal(path), normal(dataFolder)) || within(real(path), real(dataFolder));
}

// The nearest folder at or above `folder` holding the settings file; "" when none.
std::string settingsFolderAbove(std::string folder)
{
    folder = normal(folder);
    while (!folder.empty()) {
        if (fileExists(joinPath(folder, kSettingsFileName)))
            return folder;
        if (folder == "/")
            break;
        const std::string up = folderOf(folder);
        if (up == folder)
            break;
        folder = up.empty() ? "/" : up;
    }
    return {};
}

// The other data folder a kept No accepts for this data folder; "" when none was kept here.
std::string acceptedFolder(const std::string &dataFolder)
{
    const TextFileRead read = readCp932Lines(joinPath(dataFolder, kOwnFolderAnswerFile));
    if (read.status != ReadStatus::Ok || read.lines.size() < 2 || read.lines[1].empty())
        return {};
    // A copy of this folder elsewhere has not answered yet.
    if (normal(read.lines[0]) != normal(dataFolder))
        return {};
    return normal(read.lines[1]);
}

bool keepNo(const std::string &dataFolder, const std::string &other)
{
    std::string bytes;
    if (!encodeCp932Lines({normal(dataFolder), other}, bytes))
        return false;
    return writeFileAtomic(joinPath(dataFolder, kOwnFolderAnswerFile), bytes).ok;
}

// A path inside `from` moved to the same place inside `to`; others stay.
void moveInto(std::string &path, const std::string &from, const std::string &to)
{
    if (path.empty() || from.empty())
        return;
    const std::string p = normal(path);
    if (!within(p, from))
        return;
    path = p == from ? to : joinPath(to, p.substr(from.size() + 1));
}

} // namespace

std::string otherDataFolderOf(const std::string &depositFolder)
{
    const std::string folder = normal(depositFolder);
    if (std::string above = settingsFolderAbove(folder); !above.empty())
        return above;
    // A moved folder: its old place is gone, its layout is known.
    if (equalsIgnoreCase(fileNameOf(folder), kBankBoxFolder) && !folderOf(folder).empty())
        return folderOf(folder);
    return folder;
}

bool settleOwnFolders(ComRecord &com, BookSlots &bookTypes, const std::string &dataFolder, Messages &messages)
{
    const std::string bankDir = com.depositBookFolder;
    if (bankDir.empty() || insideData(bankDir, dataFolder))
        return false;
    if (within(normal(bankDir), acceptedFolder(dataFolder)))
        return false;
    const std::string question = kAskBefore + bankDir + kAskMiddle + dataFolder + kAskAfter;
    const std::string other = otherDataFolderOf(bankDir);
    if (messages.show(question, MsgKind::Confirmation, Btn::YesNo, Def::Yes) != Res::Yes) {
        keepNo(dataFolder, other);
        return false;
    }
    const std::string own = normal(dataFolder);
    for (std::string *path : {&com.cashBookPath, &com.cashBookFolder, &com.codeListFolder,
                              &com.subjectListPath, &com.descriptionListPath, &com.depositBookPath})
        moveInto(*path, other, own);
    for (std::string &path : com.fileHistory)
        moveInto(path, other, own);
    for (BookSlot &slot : bookTypes) {
        moveInto(slot.subjectListPath, other, own);
        moveInto(slot.descriptionListPath, other, own);
    }
    com.depositBookFolder = joinPath(own, kBankBoxFolder);
    // A deposit book of the other folder that was not moved with it is not opened from here.
    if (!com.depositBookPath.empty() && !insideData(com.depositBookPath, dataFolder))
        com.depositBookPath.clear();
    return true;
}

std::string refusedOutsideWrite(const std::vector<JournalWrite> &writes, const std::string &dataFolder)
{
    const std::string accepted = acceptedFolder(dataFolder);
    for (const JournalWrite &w : writes) {
        if (insideData(w.path, dataFolder))
            continue;
        const std::string owner = settingsFolderAbove(folderOf(w.path));
        if (owner.empty() || within(normal(w.path), accepted) || within(real(w.path), accepted))
            continue;
        return w.path;
    }
    return {};
}

} // namespace vz

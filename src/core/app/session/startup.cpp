/*
 * Finds the data folder, then installs a first run's sample and starter files into it and checks
 * whether it takes new files. The table from firstRunFiles() drives both missingInstallFiles,
 * which reports what could not be installed, and installFirstRunFiles, which copies. Both leave
 * any file already in the data folder untouched.
 */
#include "app/session/startup.h"

#include "io/atomicfile.h"
#include "io/paths.h"

#include <filesystem>
#include <unistd.h>

namespace vz {

namespace fs = std::filesystem;

std::string chooseDataFolder(const std::string &option, const Platform &platform)
{
    std::string folder = option;
    if (folder.empty())
        folder = platform.environment("VOZIROD_DATA");
    if (folder.empty())
        folder = joinPath(platform.documentsFolder(), "rureVA");
    // Trailing slashes are trimmed but a lone "/" is kept; for example "data//" becomes "data"
    // before it is made absolute.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return absolutePath(folder);
}

const std::vector<FirstRunFile> &firstRunFiles()
{
    // A function-local static is built once on the first call, so checking and installing walk the
    // same entries in the same order.
    static const std::vector<FirstRunFile> files = {
        {kAnnualSample, "CashBox/令和１(年締用).csv"},
        {kMonthlySample, "CashBox/令和１(月締用).csv"},
        {"ＡＢＣ銀行普通.csv", "BankBox/ＡＢＣ銀行普通.csv"},
        {"高ノ宮信用金庫.csv", "BankBox/高ノ宮信用金庫.csv"},
        {"東京下町銀行.csv", "BankBox/東京下町銀行.csv"},
        {"kamoku3.kmd", "CashCode/kamoku3.kmd"},
        {"kamoku4.kmd", "CashCode/kamoku4.kmd"},
        {"tekiyou.tkd", "CashCode/tekiyou.tkd"},
        {"tmpkouza.txt", "gKouza.txt"},
    };
    return files;
}

std::vector<std::string> missingInstallFiles(const std::string &samplesFolder, const std::string &dataFolder)
{
    std::vector<std::string> missing;
    std::error_code ec;
    for (const FirstRunFile &f : firstRunFiles()) {
        const std::string source = joinPath(samplesFolder, f.source);
        // A sample counts as missing only when its target is absent and its source is absent too,
        // so an installed target needs no source. A failed exists check counts as absent.
        if (!fs::exists(joinPath(dataFolder, f.target), ec) && !fileExists(source))
            missing.push_back(source);
    }
    return missing;
}

FirstRunCopyResult installFirstRunFiles(const std::string &samplesFolder, const std::string &dataFolder)
{
    FirstRunCopyResult result;
    std::error_code ec;
    // Errors are swallowed here; a folder that could not be made shows up later as a failed copy.
    for (const char *sub : {kCashBoxFolder, kBankBoxFolder, kCodeFolder})
        fs::create_directories(joinPath(dataFolder, sub), ec);
    auto install = [&](const std::string &source, const std::string &target) {
        // An existing target is never overwritten, and a missing source is skipped without being
        // listed as copied or failed.
        if (fs::exists(target, ec) || !fileExists(source))
            return;
        if (copyFileAtomic(source, target).ok)
            result.copied.push_back(target);
        else
            result.failed.push_back(target);
    };
    for (const FirstRunFile &f : firstRunFiles())
        install(joinPath(samplesFolder, f.source), joinPath(dataFolder, f.target));
    // If the samples folder cannot be opened, ec is set and the loop runs no times. A name such as
    // "QuickReadme.txt" matches and lands in the data folder's top level.
    for (const auto &entry : fs::directory_iterator(samplesFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.find("Readme.txt") != std::string::npos)
            install(entry.path().string(), joinPath(dataFolder, name));
    }
    return result;
}

bool folderIsWritable(const std::string &folder)
{
    // Checks both write and search permission, since creating an entry in a directory needs both.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace vz

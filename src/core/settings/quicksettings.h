// 簡単設定 without its window: a handful of settings for A4 paper over a working copy of
// the system settings. Every change shows at once through the working copy; OK keeps it,
// Cancel drops it, and opening changes nothing.
#pragma once

#include "base/messages.h"
#include "settings/comrecord.h"
#include "settings/settingsform.h"

#include <array>
#include <string>

namespace vz {

namespace quick_text {
inline constexpr const char *kTitle = "小さな設定（Ａ４用紙専用）";
inline constexpr const char *kHideMark =
    "初心者の方はマークを表示してご利用下さい。トラブルを防ぐことができます。";
} // namespace quick_text

class QuickSettingsModel : public SettingsForm {
public:
    // titles: the ledger's current titles (the date column's title follows 月日 only).
    QuickSettingsModel(const ComRecord &com, const std::array<std::string, 15> &titles, int pixelsPerInch,
                       Messages &messages);

    const ComRecord &working() const { return m_com; }
    const std::array<std::string, 15> &titles() const { return m_titles; }
    // What OK keeps (the working copy with the checks stored).
    ComRecord result() const;
    // A preview button was pressed: the dialog closes with OK and the preview follows.
    bool previewRequested = false;
    std::function<void()> closeWithOk;

protected:
    void changed(const std::string &id) override;
    void pressed(const std::string &id) override;

private:
    void fill();
    void quantityRule(bool quiet);
    int scaled(int pixels) const;

    ComRecord m_com;
    std::array<std::string, 15> m_titles;
    int m_ppi;
    Messages &m_messages;
};

} // namespace vz

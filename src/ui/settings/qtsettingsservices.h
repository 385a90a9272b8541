// The settings dialogs' services with Qt: the installed Japanese fonts measured on the
// screen, the current printer's papers, and the system colour dialog.
#pragma once

#include "settings/settingsservices.h"
#include "ui/settings/colourpalettedialog.h"

namespace vz::ui {

class QtFontCatalog : public FontCatalog {
public:
    std::vector<std::string> japaneseFamilies() const override;
    int textWidth(const std::string &family, int points, const std::string &text) const override;
    int pixelHeight(const std::string &family, int points, int style) const override;
};

class QtPaperCatalog : public PaperCatalog {
public:
    std::vector<PrinterPaper> papers() const override;
};

} // namespace vz::ui

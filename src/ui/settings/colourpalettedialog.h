// ColourPaletteDialog: "カラーパレット", the painted palette over ColourPaletteModel with
// the swatch, the decimal value, the R, G, B and RRGGBB boxes and "色の作成".
#pragma once

#include "settings/colourpalette.h"
#include "settings/comrecord.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;

namespace vz::ui {

class ColourPaletteDialog : public QDialog {
    Q_OBJECT
public:
    // customColours: the settings' custom colours, written back by 色の作成 (may be null).
    ColourPaletteDialog(int colour, int pixelsPerInch, std::array<std::string, 16> *customColours,
                        QWidget *parent = nullptr);
    int colour() const { return m_model.colour(); }
    ColourPaletteModel &model() { return m_model; }
    QWidget *palette() const { return m_palette; }

private:
    void showColour();

    ColourPaletteModel m_model;
    std::array<std::string, 16> *m_custom;
    QWidget *m_palette = nullptr;
    QLabel *m_swatch = nullptr;
    QLabel *m_decimal = nullptr;
    std::array<QLineEdit *, 3> m_channels{};
    QLineEdit *m_hex = nullptr;
    bool m_filling = false;
};

// The system colour dialog for the settings (QColorDialog with the 16 custom colours).
class QtColourChooser : public ColourChooser {
public:
    std::optional<int> choose(int colour, std::array<int, 16> &customColours, bool &failed) override;
    QWidget *parent = nullptr;
};

} // namespace vz::ui

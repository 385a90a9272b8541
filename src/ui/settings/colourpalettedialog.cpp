/*
 * A colour picker over ColourPaletteModel with a painted grid of cells, a swatch, a decimal label,
 * R, G, B and RRGGBB boxes, and a button that opens the system colour dialog. Every input goes to
 * the model first: a click, a typed channel, an entered hex value or a colour chosen there.
 * showColour then copies the model's values back into all the widgets. m_filling marks that copy,
 * and the channel handlers ignore edits while it is set. QtColourChooser wraps QColorDialog,
 * loading the 16 custom colours before a modal run and reading them back after an accepted one.
 */
#include "ui/settings/colourpalettedialog.h"

#include "ui/base/colors.h"
#include "ui/base/qtmeasurer.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vz::ui {

namespace {

// The painted cells; a click takes the colour of the cell under the pointer.
class PaletteArea : public QWidget {
public:
    PaletteArea(ColourPaletteModel &model, std::function<void()> picked)
        : m_model(model), m_picked(std::move(picked))
    {
        // The fixed size is exactly the cell grid, so click positions map straight onto cells in
        // the model.
        setFixedSize(model.cellWidth() * ColourPaletteModel::kColumns,
                     model.rowHeight() * ColourPaletteModel::kRows);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int w = m_model.cellWidth(), h = m_model.rowHeight();
        // Cell colours come from the static cellColour and are the same for every model; only the
        // outlined cells depend on the model's state.
        for (int r = 0; r < ColourPaletteModel::kRows; ++r)
            for (int c = 0; c < ColourPaletteModel::kColumns; ++c)
                p.fillRect(c * w, r * h, w, h,
                           toQColor(static_cast<std::uint32_t>(ColourPaletteModel::cellColour(r, c))));
        for (const ColourPaletteModel::Cell &cell : m_model.outlinedCells()) {
            QPen pen(toQColor(
                static_cast<std::uint32_t>(ColourPaletteModel::outlineColour(cell.row, cell.column))));
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            // The dotted outline starts one pixel inside the cell. A one-pixel pen draws width + 1
            // pixels, so w - 3 keeps it inside as well. For example, w 20 at column 0 covers x 1
            // to 18.
            p.drawRect(cell.column * w + 1, cell.row * h + 1, w - 3, h - 3);
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only a click the model accepts triggers a repaint and tells the dialog.
        if (m_model.click(e->position().toPoint().x(), e->position().toPoint().y())) {
            update();
            m_picked();
        }
    }

private:
    ColourPaletteModel &m_model;
    std::function<void()> m_picked;
};

} // namespace

// m_custom may be null; the create button then works on a local copy of the defaults.
ColourPaletteDialog::ColourPaletteDialog(int colour, int pixelsPerInch,
                                         std::array<std::string, 16> *customColours, QWidget *parent)
    : QDialog(parent), m_model(colour, pixelsPerInch), m_custom(customColours)
{
    setWindowTitle(QString::fromUtf8(palette_text::kTitle));
    auto *outer = new QHBoxLayout(this);
    m_palette = new PaletteArea(m_model, [this] { showColour(); });
    outer->addWidget(m_palette);

    auto *side = new QVBoxLayout;
    m_swatch = new QLabel;
    m_swatch->setFixedSize(60, 40);
    m_swatch->setAutoFillBackground(true);
    side->addWidget(m_swatch);
    m_decimal = new QLabel;
    side->addWidget(m_decimal);
    auto *grid = new QGridLayout;
    const char *names[] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(names[i])), i, 0);
        m_channels[static_cast<std::size_t>(i)] = new QLineEdit;
        m_channels[static_cast<std::size_t>(i)]->setMaxLength(3);
        grid->addWidget(m_channels[static_cast<std::size_t>(i)], i, 1);
        // Each box sends its index and raw text to the model, which decides how to read it;
        // showColour then updates the other widgets.
        connect(m_channels[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
                [this, i](const QString &t) {
                    if (m_filling)
                        return;
                    m_model.typeChannel(i, u8(t));
                    showColour();
                });
    }
    m_hex = new QLineEdit;
    m_hex->setMaxLength(6);
    grid->addWidget(new QLabel(QStringLiteral("RRGGBB")), 3, 0);
    grid->addWidget(m_hex, 3, 1);
    // The hex box acts only on Enter. A value the model refuses beeps, and showColour puts the
    // model's current hex text back.
    connect(m_hex, &QLineEdit::returnPressed, this, [this] {
        if (!m_model.enterHex(u8(m_hex->text())))
            QApplication::beep();
        showColour();
    });
    side->addLayout(grid);
    auto *create = new QPushButton(QStringLiteral("色の作成"));
    connect(create, &QPushButton::clicked, this, [this] {
        QtColourChooser chooser;
        chooser.parent = this;
        // Without stored settings the chooser edits a local copy of the default custom colours, so
        // those edits are not kept.
        std::array<std::string, 16> scratch = ComRecord::defaultUserColors();
        std::array<std::string, 16> &lines = m_custom ? *m_custom : scratch;
        std::array<int, 16> custom = customColoursOf(lines);
        bool failed = false;
        const std::optional<int> chosen = chooser.choose(m_model.colour(), custom, failed);
        // A chooser failure beeps and leaves both the colour and the custom colours as they were.
        if (failed) {
            QApplication::beep();
            return;
        }
        // Custom colours are written back only with a chosen colour. A cancelled system dialog
        // leaves the stored lines alone.
        if (chosen) {
            lines = customColourLines(custom);
            m_model.setColour(*chosen);
            showColour();
        }
    });
    side->addWidget(create);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    side->addStretch(1);
    side->addWidget(buttons);
    outer->addLayout(side);
    showColour();
    // Near the middle of its parent's screen, a little to the right, at 200 from the top.
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        adjustSize();
        const QRect g = screen->geometry();
        move(g.left() + g.width() / 2 - width() / 2 + 50, g.top() + 200);
    }
}

void ColourPaletteDialog::showColour()
{
    m_filling = true;
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, toQColor(static_cast<std::uint32_t>(m_model.colour())));
    m_swatch->setPalette(pal);
    m_decimal->setText(qs(m_model.decimalText()));
    // The focused channel box is skipped so the text being typed there is not replaced by the
    // model's reading of it; the hex box is always rewritten.
    for (std::size_t i = 0; i < 3; ++i)
        if (!m_channels[i]->hasFocus())
            m_channels[i]->setText(qs(m_model.channels[i]));
    m_hex->setText(qs(m_model.hexText()));
    m_palette->update();
    m_filling = false;
}

std::optional<int> QtColourChooser::choose(int colour, std::array<int, 16> &custom, bool &failed)
{
    // This chooser reports no failure of its own: failed is only cleared. The custom colours are
    // loaded into Qt's shared table before the dialog runs and are read back only after it is
    // accepted.
    failed = false;
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(
            i, toQColor(static_cast<std::uint32_t>(custom[static_cast<std::size_t>(i)])));
    QColorDialog dialog(toQColor(static_cast<std::uint32_t>(colour)), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    for (int i = 0; i < 16; ++i)
        custom[static_cast<std::size_t>(i)] = static_cast<int>(fromQColor(QColorDialog::customColor(i)));
    return static_cast<int>(fromQColor(dialog.selectedColor()));
}

} // namespace vz::ui

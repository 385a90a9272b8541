// The chart window (年間グラフ): a switch between the three charts, the combined box, print
// and save buttons, and the chart drawn by the core's chart drawing at the window's size in
// the page's proportions.
#pragma once

#include "app/analysis/chartwindow.h"

#include <QDialog>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace vz {
class Messages;
}

namespace vz::ui {

class PrinterServices;

// The page of the chart, drawn at the widget's size.
class ChartView : public QWidget {
public:
    explicit ChartView(const ChartWindow &window, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ChartWindow &m_window;
};

class ChartDialog : public QDialog {
    Q_OBJECT
public:
    ChartDialog(ChartWindow &window, PrinterServices &printers, Messages &messages,
                QWidget *parent = nullptr);

    static constexpr const char *kSaveCaption = "ファイルに保存...";
    static constexpr const char *kSaveFilter = "PDF (*.pdf);;PNG (*.png);;SVG (*.svg)";

    QAbstractButton *kindButton(ChartKind kind) const;
    QCheckBox *combinedBox() const { return m_combined; }
    QPushButton *printButton() const { return m_print; }
    ChartView *view() const { return m_view; }

private:
    void showChosen(ChartKind kind, bool combined);
    void print();
    void save();

    ChartWindow &m_window;
    PrinterServices &m_printers;
    Messages &m_messages;
    QButtonGroup *m_kinds = nullptr;
    QCheckBox *m_combined = nullptr;
    QPushButton *m_print = nullptr;
    ChartView *m_view = nullptr;
};

} // namespace vz::ui

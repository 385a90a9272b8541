// The printer test sheet in the preview window (daxilo --print-test): the same pages
// `daxilo-cli print-test` writes to a PDF.
#pragma once

class QWidget;

namespace vz::ui {

// Shows the test sheet modally at the screen's resolution.
void showTestSheetPreview(QWidget *parent = nullptr);

} // namespace vz::ui

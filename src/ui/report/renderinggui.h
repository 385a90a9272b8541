// Qt's GUI for rendering pages without a window (the batch tool's printing, benchmarks): the
// offscreen platform unless another is set, the print fonts' substitutions, and the screen's
// resolution the layouts measure at. An application made elsewhere is used as it is.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace vz::ui {

class RenderingGui {
public:
    explicit RenderingGui(const char *programName = "daxilo-cli");
    RenderingGui(const RenderingGui &) = delete;
    RenderingGui &operator=(const RenderingGui &) = delete;
    ~RenderingGui();

    // The primary screen's logical pixels per inch (96 without a screen).
    int screenPpi() const { return m_screenPpi; }

private:
    std::unique_ptr<QGuiApplication> m_app;
    int m_screenPpi = 96;
};

} // namespace vz::ui

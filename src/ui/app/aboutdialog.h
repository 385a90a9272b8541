// AboutDialog: program name, version, build date, operating system, download button and
// the maker's addresses.
#pragma once

#include <QDialog>

class QLabel;

namespace vz::ui {

inline constexpr const char *kMakerMail = "support@vozirod.example.jp";
inline constexpr const char *kMakerWeb = "https://vozirod.example.jp/";

// The operating system line: the product name followed by "(64bit)" or "(32bit)".
QString operatingSystemText();

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    QLabel *osLabel() const { return m_os; }

private:
    QLabel *m_os = nullptr;
};

} // namespace vz::ui

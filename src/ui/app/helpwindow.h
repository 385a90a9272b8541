// HelpWindow: the program's own help pages (help/<topic>.html in the program's data
// folder) shown in a browser window with back, forward and contents.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vz::ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString &helpFolder, QWidget *parent = nullptr);

    // The page of a help topic; false (and a notice with a link to the contents) when the
    // topic has no page.
    bool showTopic(int topic);
    void showContents();
    QTextBrowser *browser() const { return m_browser; }

    static QString topicFile(const QString &helpFolder, int topic);

private:
    QString m_folder;
    QTextBrowser *m_browser = nullptr;
};

} // namespace vz::ui

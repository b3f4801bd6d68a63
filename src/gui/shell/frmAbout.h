#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace veyra {

// The about box "关于《Veyra》": pictures, version, legal statement, and three links
// (home page, mirror page, the maker's mail) that open through OpenLink and then close
// the box, also when opening failed.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Opens a web or mail address (see OpenLink).
    void ExecuteLink(const QString& link);

    // The version shown: "Ver" + major.minor.revision.
    static QString VersionText();
    // The legal statement shown in lblDisclaimer.
    static QString LegalStatement();
    // The licences of the program and of the data it ships (with their sources), shown in
    // txtLicences: the copyright file that the Debian package installs, from its first
    // paragraph on the files.
    static QString LicenceText();

private:
    void openAndClose(const QString& link);
};

}  // namespace veyra

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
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
    void createPictures();
    void createTitle();
    void createStatement();
    void createLicences();
    void createLinks();
    void createOkButton();
    QHBoxLayout* buildTopRow();
    QGridLayout* buildLinkGrid();
    void layOut();
    void connectSignals();
    void openAndClose(const QString& link);

    QLabel* logo_ = nullptr;               // Picture1
    QLabel* nameSeal_ = nullptr;           // Picture2
    QLabel* numberSeal_ = nullptr;         // Picture3
    QLabel* title_ = nullptr;              // lblTitle
    QLabel* version_ = nullptr;            // lblVersion
    QLabel* years_ = nullptr;              // Label3
    QLabel* disclaimer_ = nullptr;         // lblDisclaimer
    QLabel* label1_ = nullptr;             // Label1, kept hidden
    QLabel* licencesCaption_ = nullptr;    // lblLicences
    QPlainTextEdit* licences_ = nullptr;   // txtLicences
    QPushButton* homeLink_ = nullptr;      // lblLink
    QPushButton* mirrorLink_ = nullptr;    // Label2
    QPushButton* mailLink_ = nullptr;      // lblMailTo
    QDialogButtonBox* buttons_ = nullptr;  // cmdOK
};

}  // namespace veyra

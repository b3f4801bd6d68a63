#include "gui/kit/filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>
#include <QStandardPaths>
#include <QStringList>

#include "core/data/programfolder.h"
#include "gui/kit/messages.h"

namespace veyra {

namespace {

QQueue<QString>& scriptedAnswers() {
    static QQueue<QString> answers;
    return answers;
}

QString normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isWorkDatabase(const QString& path) {
    return normalised(path) == normalised(WorkDatabasePath());
}

QString effectiveFilter(const QString& sFilter) {
    QString filter = sFilter;
    filter.remove(QChar(0));
    return filter.isEmpty() ? QStringLiteral("Jpg|*.jpg") : filter;
}

// The first pattern's extension ("rtf" for "*.rtf"), used as the default suffix on save.
QString firstSuffix(const QString& sFilter) {
    const QStringList parts = effectiveFilter(sFilter).split(QLatin1Char('|'));
    if (parts.size() < 2) {
        return {};
    }
    const QString pattern = parts[1].split(QLatin1Char(';')).first().trimmed();
    const int dot = pattern.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : pattern.mid(dot + 1);
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

// Runs the dialog (or takes the scripted answer) and applies the shared rules.
QString runDialog(QWidget* parent, QFileDialog::AcceptMode mode, QString& sFilename,
                  const QString& title, const QString& sFilter) {
    QString chosen;
    if (!scriptedAnswers().isEmpty()) {
        chosen = scriptedAnswers().dequeue();
    } else {
        QFileDialog dialog(parent, title, ProgramFolder());
        dialog.setObjectName(QStringLiteral("dlgCommonDialog1"));
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.setNameFilter(QtNameFilter(sFilter));
        if (mode == QFileDialog::AcceptSave) {
            dialog.setDefaultSuffix(firstSuffix(sFilter));
        }
        if (!sFilename.isEmpty()) {
            dialog.selectFile(sFilename);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return {};
        }
        chosen = dialog.selectedFiles().constFirst();
    }
    sFilename = chosen;
    if (chosen.isEmpty()) {
        return {};
    }
    if (isWorkDatabase(chosen)) {
        ShowMessage(QStringLiteral("请不要导入这一目录下的文件,"), {}, parent);
        return {};
    }
    return chosen;
}

}  // namespace

QString QtNameFilter(const QString& sFilter) {
    const QStringList parts = effectiveFilter(sFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed()));
    }
    return filters.join(QStringLiteral(";;"));
}

QString GetOpenFileName(QWidget* parent, int dialogType, QString& sFilename,
                        const QString& sDialogTitle, const QString& sFilter) {
    Q_UNUSED(dialogType);  // only the open dialog is ever asked for
    return runDialog(parent, QFileDialog::AcceptOpen, sFilename, sDialogTitle, sFilter);
}

QString GetSaveFileName(QWidget* parent, QString& sFilename, const QString& sDialogTitle,
                        const QString& sFilter) {
    return runDialog(parent, QFileDialog::AcceptSave, sFilename, sDialogTitle, sFilter);
}

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void SetNextFileName(const QString& fileName) {
    scriptedAnswers().enqueue(fileName);
}

void ClearNextFileNames() {
    scriptedAnswers().clear();
}

}  // namespace veyra

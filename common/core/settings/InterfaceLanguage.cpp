#include "InterfaceLanguage.h"

#include "TAppReg.h"
#include "util/InstallPaths.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>
#include <memory>

namespace {

struct Installed
{
    std::unique_ptr<QTranslator> interface;
    std::unique_ptr<QTranslator> documents;
    bool englishInterface = false;
};

Installed &installed()
{
    static Installed state;
    return state;
}

bool settingIsEnglish(const QString &name)
{
    TAppReg reg;
    reg.OpenKey(TAppReg::AppRegPath());
    return reg.ReadValue(name, rvString).toString().trimmed().compare(u"en", Qt::CaseInsensitive) == 0;
}

std::unique_ptr<QTranslator> loaded(const QString &file, const QString &folder = {})
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// One of our own catalogues; a missing one is told once per process, not at every start of a test.
std::unique_ptr<QTranslator> catalogue(const QString &name)
{
    const QString file =
        InstallPaths::dataFile(QStringLiteral("translations/") + name + QStringLiteral(".qm"));
    std::unique_ptr<QTranslator> translator = loaded(file);
    static QSet<QString> told;
    if (!translator && !told.contains(file)) {
        told.insert(file);
        qWarning("English texts asked for, but %s cannot be read: the texts stay Chinese.",
                 qPrintable(file));
    }
    return translator;
}

} // namespace

namespace InterfaceLanguage {

void install()
{
    Installed &state = installed();
    state = Installed(); // a translator removes itself from the application when destroyed
    if (settingIsEnglish(QStringLiteral("VoraQuarrowLanguage")))
        state.interface = catalogue(QStringLiteral("quarrow_en"));
    state.englishInterface = state.interface != nullptr;
    // Qt's own texts (standard buttons, edit menus) speak English by themselves.
    if (!state.englishInterface)
        state.interface =
            loaded(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (settingIsEnglish(QStringLiteral("VoraQuarrowDocumentLanguage")))
        state.documents = catalogue(QStringLiteral("quarrow_documents_en"));
}

bool englishInterface()
{
    return installed().englishInterface;
}

} // namespace InterfaceLanguage

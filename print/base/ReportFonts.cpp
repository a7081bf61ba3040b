#include "ReportFonts.h"

#include <QFont>
#include <QStringList>

// Registers process-wide QFont substitutions; PrintEntry::run calls this before creating any form,
// so every layout uses them.
void ReportFonts::registerSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("幼圆"), QStringLiteral("WenQuanYi Zen Hei"));
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
}

#pragma once

// The language of the program's texts. The interface is Chinese unless the setting VoraQuarrowLanguage
// is "en"; the printed documents' fixed texts are Chinese unless VoraQuarrowDocumentLanguage is "en",
// whatever the interface speaks. Only these settings decide: the system's locale never does.
namespace InterfaceLanguage {

// Installs the translations the settings ask for, in place of those of an earlier call. A translation
// that cannot be found leaves its texts Chinese, with a warning on standard error.
void install();

// Whether the interface texts are English now (asked for and found).
bool englishInterface();

} // namespace InterfaceLanguage

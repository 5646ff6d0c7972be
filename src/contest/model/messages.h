// The text of every message and report label, in English in the sources and
// translated through gettext (text domain placings-contest).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace placings::contest {

// Binds the text domain: to the folder named by TEXTDOMAINDIR when it is set
// (the tests point it at the build tree's catalogue; like LD_LIBRARY_PATH,
// it is the user's own choice and taken as it stands), else to the build
// tree's catalogues for the build tree's binary, else to share/locale beside
// the installed binary where no one else can have written there, else to
// the locale folder of the prefix built for; and sets the messages from the
// locale, in the language its name gives even where that locale is not
// installed.
void setUpMessages();

// The language code of the messages in use: "fr" with the French
// catalogue, "en" without one.
const char* messagesLanguage();

// The translation of an English text; the text itself without a catalogue.
const char* tr(const char* english);

// The singular or plural translation for the count.
const char* trPlural(const char* one, const char* many, long count);

// The text with {0}, {1}, ... replaced by the arguments, so that a
// translation can put them in its own order.
std::string fill(std::string_view text, std::initializer_list<std::string_view> arguments);

// A count in words, "3 cards": the singular or plural translation, its {0}
// the count.
std::string countText(long count, const char* one, const char* many);

}  // namespace placings::contest

// Every text the game and the publisher layer show exists in every shipped language, is translated where a
// translation should differ, keeps its placeholders, names the game's words the same way throughout, and is written
// in letters the UI font bakes.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/FontAtlas.h"
#include "game/data/PlayerData.h"

namespace hh::game {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;
/// The game's languages with the publisher layer's code of each.
const std::vector<std::pair<std::string, std::string>> kLanguages = {
    {"French", "FR"}, {"German", "DE"}, {"Spanish", "ES"}, {"Italian", "IT"}, {"Portuguese", "PT"}};

using Strings = std::map<std::string, std::string>;

/// Texts that read the same in every language: numbers, units, symbols, a name.
const std::set<std::string> kSameEverywhere = {"0", "/min", "{0}/min", "x{0}", "{0} x {1}", "×{0} {1}", "OK", "Superman",
                                               "Game.Name"};
/// Words a language writes as English does.
const std::map<std::string, std::set<std::string>> kSameIn = {
    {"German", {"Partner", "Partners", "PARTNERS", "PARTNER"}},
};

// Reads one language's texts from a file that may hold several dictionaries. Problems are recorded
// with EXPECT, as a function that returns a value cannot use ASSERT; a missing dictionary gives a
// null node with no children, so the caller gets an empty map.
Strings DictionaryOf(const std::filesystem::path& file, const std::string& language) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    EXPECT_TRUE(parsed) << file << ": " << parsed.description();
    Strings strings;
    const pugi::xml_node dictionary =
        document.child("Dictionaries").find_child_by_attribute("Dictionary", "Language", language.c_str());
    EXPECT_TRUE(dictionary) << file << " has no " << language << " dictionary";
    // The first of two equal keys keeps its text, and the second is reported.
    for (const pugi::xml_node text : dictionary.children("String"))
        EXPECT_TRUE(strings.emplace(text.attribute("Key").value(), text.attribute("Value").value()).second)
            << file << ": " << text.attribute("Key").value() << " repeats";
    return strings;
}

// Expects a flat JSON object of key and text; a value that is not a string makes get throw and
// fails the calling test.
Strings TranslationOf(const std::filesystem::path& file) {
    Strings strings;
    auto json = LoadJsonFile(file);
    EXPECT_TRUE(json) << file;
    // A file that did not load is already reported above and yields an empty map, so the
    // comparison with English then lists its keys as missing.
    if (json)
        for (const auto& [key, value] : json->items())
            strings[key] = value.get<std::string>();
    return strings;
}

// Collects {0}, {1} and so on with their repetitions. A multiset ignores the order, which a
// translation may change: "{0} x {1}" equals "{1} x {0}", but "{0} {0}" differs from "{0}", where
// an argument was dropped.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

/// Every English key is in the translation with a text of its own, none is left over, placeholders match.
void ExpectTranslated(const Strings& english, const Strings& translated, const std::string& language,
                      const std::string& where) {
    // May be the end iterator, since a language has an entry just when some of its words equal the
    // English ones.
    const auto same = kSameIn.find(language);
    for (const auto& [key, text] : english) {
        const auto it = translated.find(key);
        if (it == translated.end()) {
            ADD_FAILURE() << where << ": '" << key << "' has no " << language << " text";
            // Going on with the next key lets one run list the whole set of missing texts.
            continue;
        }
        EXPECT_FALSE(it->second.empty()) << where << ": '" << key << "'";
        // The exceptions are looked up by key and not by text. "Partner" may stay as it is in
        // German but not in French, and an exempt key is still free to differ.
        const bool mayMatch = kSameEverywhere.contains(key) || (same != kSameIn.end() && same->second.contains(key));
        if (!mayMatch) {
            EXPECT_NE(it->second, text) << where << ": '" << key << "' is left in English";
        }
        EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << where << ": '" << key << "' placeholders";
    }
    // The opposite direction finds leftovers, such as the old key of a text that was renamed in
    // English.
    for (const auto& [key, text] : translated)
        EXPECT_TRUE(english.contains(key)) << where << ": '" << key << "' is no English key";
}

TEST(Translations, EveryGameTextIsInEveryLanguage) {
    const std::filesystem::path dictionaries = kAssets / "GameMain/Localization";
    const Strings english = DictionaryOf(dictionaries / "English/Dictionaries/Default.xml", "English");
    // The English map drives the comparison, so a nearly empty one would leave little to check and
    // let gaps through.
    ASSERT_GT(english.size(), 60u);
    const std::filesystem::path builtin = kAssets / "GameMain/Configs/DefaultDictionary.xml";
    // The built-in file keeps its languages side by side, so the same path is read again for each
    // of them, while the main dictionary has one file per language.
    const Strings builtinEnglish = DictionaryOf(builtin, "English");
    for (const auto& [language, code] : kLanguages) {
        SCOPED_TRACE(language);
        const std::filesystem::path file = dictionaries / language / "Dictionaries/Default.xml";
        ExpectTranslated(english, DictionaryOf(file, language), language, file.string());
        ExpectTranslated(builtinEnglish, DictionaryOf(builtin, language), language, builtin.string());
    }
}

TEST(Translations, EveryPublisherTextIsInEveryCataloguedLanguage) {
    const std::filesystem::path resources = kAssets / "Resources";
    auto catalog = LoadJsonFile(resources / "I18nCatalog.json");
    ASSERT_TRUE(catalog);
    std::set<std::string> codes;
    for (const auto& code : (*catalog)["languages"])
        codes.insert(code.get<std::string>());
    std::set<std::string> expected = {"EN"};
    for (const auto& [language, code] : kLanguages)
        expected.insert(code);
    // Compared as sets, the order in the catalogue is free, but a language missing on either side
    // fails.
    EXPECT_EQ(codes, expected) << "the settings window lists the game's languages";
    for (const char* folder : {"I18n", "I18nBase"}) {
        const Strings english = TranslationOf(resources / folder / "EN.json");
        // Stops before an empty English file could make the comparison below run over nothing.
        ASSERT_FALSE(english.empty()) << folder;
        for (const auto& [language, code] : kLanguages) {
            const std::filesystem::path file = resources / folder / (code + ".json");
            ExpectTranslated(english, TranslationOf(file), language, file.string());
        }
    }
}

/// The ways a dictionary writes one of the game's words: as its own key is translated, in capitals, and in lower
/// case inside a sentence (the first letter of these words is plain ASCII in every language).
std::vector<std::string> FormsOf(const Strings& dictionary, const std::string& word) {
    std::string upper = word, lower = word;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    std::vector<std::string> forms;
    // The key as written comes first, so forms[0] is its translation when it has one, and
    // otherwise that of the capitals. The callers use that entry as the word to name and compare.
    for (const std::string& key : {word, upper})
        if (const auto it = dictionary.find(key); it != dictionary.end() && !it->second.empty()) {
            // Both spellings are kept because the search in ContainsAny is sensitive to case: a
            // translation "Abc" would give "Abc" and "abc".
            forms.push_back(it->second);
            std::string inSentence = it->second;
            inSentence[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(inSentence[0])));
            forms.push_back(inSentence);
        }
    return forms;
}

bool ContainsAny(const std::string& text, const std::vector<std::string>& forms) {
    // An empty list gives false, which the check for a rival word relies on when there is none. An
    // empty form would be found in any text, so FormsOf leaves those out.
    return std::any_of(forms.begin(), forms.end(), [&](const std::string& form) { return text.find(form) != std::string::npos; });
}

/// A game word as a whole word of an English text, in any case ("Power" in "Not enough power", not in "Powerful").
bool MentionsWord(const std::string& text, const std::string& word) {
    // The word goes into the pattern as it is and must therefore consist of plain letters.
    // Capitals match too, so "POWER GET" mentions "Power".
    return std::regex_search(text, std::regex("\\b" + word + "\\b", std::regex::icase));
}

// One word to follow through the dictionaries. A null otherWord means there is no rival to keep
// apart, and an entry in apart has to equal the whole key.
struct GameWordCase {
    const char* word;
    const char* otherWord; ///< a word the texts of this one must never use instead
    std::set<std::string> apart; ///< English texts where the word is part of another name
};

TEST(Translations, EachLanguageKeepsPowerStrengthAndLevelToOneWordEachAndPowerApartFromStrength) {
    const GameWordCase cases[] = {
        {"Power", "Strength", {"Power Up"}}, // a power-up boosts whatever it names
        {"Strength", "Power", {}},
        {"Level", nullptr, {}},
    };
    const Strings english =
        DictionaryOf(kAssets / "GameMain/Localization/English/Dictionaries/Default.xml", "English");
    for (const auto& [language, code] : kLanguages) {
        SCOPED_TRACE(language);
        const Strings translated =
            DictionaryOf(kAssets / "GameMain/Localization" / language / "Dictionaries/Default.xml", language);
        for (const GameWordCase& c : cases) {
            const std::vector<std::string> forms = FormsOf(translated, c.word);
            // Without forms no text could pass the check below, so a dictionary that lacks the
            // word itself stops the test with a single clear failure.
            ASSERT_FALSE(forms.empty()) << c.word;
            // Stays empty for a word without a rival, and the check against it then passes for
            // each text.
            std::vector<std::string> others;
            if (c.otherWord) {
                others = FormsOf(translated, c.otherWord);
                ASSERT_FALSE(others.empty()) << c.otherWord;
                // Tested in both directions because the search is for parts of a text: a word
                // hidden inside the other would make the two indistinguishable in the loop below.
                EXPECT_FALSE(ContainsAny(forms[0], others) || ContainsAny(others[0], forms))
                    << c.word << " ('" << forms[0] << "') and " << c.otherWord << " ('" << others[0] << "') share a word";
            }
            int texts = 0;
            for (const auto& [key, text] : english) {
                // The English key decides whether a text is about the word. "Power Up" is skipped
                // for Power, since its translation need not use the word for Power.
                if (!MentionsWord(key, c.word) || c.apart.contains(key))
                    continue;
                ++texts;
                // A key without a translation makes at() throw, which ends this test as failed.
                const std::string& shown = translated.at(key);
                EXPECT_TRUE(ContainsAny(shown, forms))
                    << "'" << key << "' is '" << shown << "', without the word for " << c.word << " ('" << forms[0] << "')";
                EXPECT_FALSE(ContainsAny(shown, others))
                    << "'" << key << "' is '" << shown << "', with the word for " << c.otherWord;
            }
            // Guards against a loop that compares nothing, for example after the English keys were
            // reworded.
            EXPECT_GE(texts, 4) << c.word;
        }
    }
}

/// Texts a label may show as written: numbers, signs and marks no language translates.
bool NeedsNoKey(const std::string& text) {
    // The whole text has to match: "+", "100%" and the empty text pass, as does a single "x", but
    // "x2" holds a letter next to something else and needs a key.
    static const std::regex kNoWords(R"([^A-Za-z]*|x|X)");
    return std::regex_match(text, kNoWords);
}

void CollectAuthoredTexts(const nlohmann::json& node, std::set<std::string>& texts) {
    // Walks the whole tree, children of text nodes included, so nesting depth does not matter.
    // Numbers, strings and other plain values end the recursion.
    if (node.is_object()) {
        // value() gives the empty text for an object without a type, but throws if the type is
        // there and is not a string.
        if (node.value("type", "") == "Text" || node.value("type", "") == "WorldLabel")
            if (node.contains("text") && node["text"].is_string())
                texts.insert(node["text"].get<std::string>());
        for (const auto& [key, value] : node.items())
            CollectAuthoredTexts(value, texts);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectAuthoredTexts(value, texts);
    }
}

TEST(Translations, EveryTextTheGameAuthorsIsAKeyOfItsDictionary) {
    const Strings english =
        DictionaryOf(kAssets / "GameMain/Localization/English/Dictionaries/Default.xml", "English");
    // A set, so a caption used in several forms is reported once.
    std::set<std::string> texts;
    for (const char* form : {"MainForm", "PartnerForm", "RewardWidgets"}) {
        auto json = LoadJsonFile(kAssets / "GameMain/UI/UIForms" / (std::string(form) + ".json"));
        ASSERT_TRUE(json) << form;
        CollectAuthoredTexts(*json, texts);
    }
    for (const char* entity : {"Level/Level", "Zones/FinishZone"}) {
        auto json = LoadJsonFile(kAssets / "GameMain/Entities" / (std::string(entity) + ".json"));
        ASSERT_TRUE(json) << entity;
        CollectAuthoredTexts(*json, texts);
    }
    // Titles come from the code and not from the authored files, so they are added by hand.
    for (std::string_view title : PlayerData::Titles)
        texts.insert(std::string(title));
    for (const std::string& text : texts)
        if (!NeedsNoKey(text)) {
            EXPECT_TRUE(english.contains(text)) << "'" << text << "' is shown but has no dictionary entry";
        }
}

TEST(Translations, EveryKeyTheGamesCodeLooksUpIsInItsDictionary) {
    const Strings english =
        DictionaryOf(kAssets / "GameMain/Localization/English/Dictionaries/Default.xml", "English");
    // Captures the first argument when it is a string literal, stepping over escaped quotes. The
    // text is compared as spelled in the source, escapes included, and a key passed in a variable
    // is not seen. The raw string has its own delimiter because the pattern contains a parenthesis
    // followed by a quote.
    static const std::regex kLookUp(R"re(GameText\("((?:[^"\\]|\\.)*)")re");
    int found = 0;
    const std::filesystem::path sources = std::filesystem::path(HH_TEST_SOURCES) / "game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        // Look-ups in headers are not covered.
        if (entry.path().extension() != ".cpp")
            continue;
        Result<std::string> read = ReadTextFile(entry.path());
        ASSERT_TRUE(read) << read.ErrorMessage();
        // The regex iterators point into this text, so it has to stay alive for the whole inner
        // loop.
        const std::string& code = *read;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), kLookUp); it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].str();
            EXPECT_TRUE(english.contains(key))
                << entry.path().filename() << " looks up '" << key << "', which the dictionary lacks";
            ++found;
        }
    }
    // If the look-up function were renamed, the pattern would match nothing and the loop would
    // pass without a check; this count fails then.
    EXPECT_GT(found, 10);
}

TEST(Translations, TheUiFontBakesEveryLetterOfEveryTranslation) {
    auto regular = FontAtlas::Load(kAssets / "Fonts/DejaVuSans.ttf");
    auto bold = FontAtlas::Load(kAssets / "Fonts/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(regular) << regular.ErrorMessage();
    ASSERT_TRUE(bold) << bold.ErrorMessage();
    for (char32_t letter : U"éèêàçñüöäßõãíóúâîôûëïÉÀÇÑÜÖÄÍÓÚ¡¿«»")
        if (letter) {
            EXPECT_TRUE(regular->Has(letter) && bold->Has(letter)) << "U+" << std::hex << uint32_t(letter);
        }
    // The texts are copied out because the maps they come from are temporaries that end with their
    // loops.
    std::vector<std::string> texts;
    for (const auto& [language, code] : kLanguages) {
        for (const auto& [key, text] :
             DictionaryOf(kAssets / "GameMain/Localization" / language / "Dictionaries/Default.xml", language))
            texts.push_back(text);
        for (const char* folder : {"I18n", "I18nBase"})
            for (const auto& [key, text] : TranslationOf(kAssets / "Resources" / folder / (code + ".json")))
                texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (size_t i = 0; i < text.size();) {
            // UTF-8 by hand: the translations are short and this keeps the test free of a decoder.
            const auto byte = static_cast<unsigned char>(text[i]);
            // The lead byte tells how many bytes belong to the character: below 0x80 one, below
            // 0xE0 two, below 0xF0 three, otherwise four. This expects well-formed UTF-8.
            const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. For "é", the bytes C3 A9, it leaves 3, and the loop below
            // makes 3 × 64 + 0x29 = 233, which is U+00E9.
            char32_t c = length == 1 ? byte : static_cast<char32_t>(byte & (0xFF >> (length + 1)));
            // The bound on the size keeps a sequence cut off at the end of the text from reading
            // past it.
            for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
            i += static_cast<size_t>(length);
            // Control characters such as a line break are not drawn and need no glyph.
            if (c >= 0x20) {
                EXPECT_TRUE(regular->Has(c) && bold->Has(c))
                    << "'" << text << "' needs U+" << std::hex << uint32_t(c) << ", which the font does not bake";
            }
        }
    }
}

} // namespace
} // namespace hh::game

// A generated catalogue: deterministic for a seed, German names with
// umlauts, the lookup tables holding the values the books use.
#include "data/tables/folix_tables.h"

#include "engine/include/folixdb.h"
#include "engine/src/cursor.h"
#include "engine/src/engine.h"
#include "engine/src/text.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>

namespace folix::tables {

namespace {

const char* const kSurnames[] = {
    "Müller",   "Schäfer", "Köhler",   "Bäcker",  "Großmann",   "Jürgens", "Weiß",     "Schröder",
    "Krüger",   "Möller",  "Hübner",   "Löwe",    "Fröhlich",   "Günther", "Schmidt",  "Schneider",
    "Fischer",  "Meyer",   "Wagner",   "Becker",  "Hoffmann",   "Schulz",  "Koch",     "Richter",
    "Klein",    "Wolf",    "Neumann",  "Schwarz", "Zimmermann", "Braun",   "Hartmann", "Lange",
    "Werner",   "Krause",  "Lehmann",  "Köster",  "Mühlbach",   "Öhlmann", "Ünal",     "Ärmel",
    "Abel",     "Adler",   "Albrecht", "Arnold",  "Bauer",      "Berger",  "Böhm",     "Brandt",
    "Dietrich", "Engel",   "Frank",    "Graf",    "Haas",       "Jäger",   "Kühn",     "Lorenz",
    "Maier",    "Nowak",   "Otto",     "Pohl",
};
const char* const kFirstNames[] = {
    "Jürgen", "Jörg",   "Björn",  "Sören", "Günter", "Käthe",  "Bärbel", "Grete",  "Anna",
    "Bernd",  "Clara",  "Dieter", "Emil",  "Frieda", "Georg",  "Hanna",  "Ingrid", "Jan",
    "Karl",   "Lotte",  "Martin", "Nora",  "Otto",   "Paula",  "Rainer", "Sabine", "Thomas",
    "Ute",    "Volker", "Wilma",  "Agnes", "Bruno",  "Carola", "Detlef", "Elke",   "Fritz",
    "Gisela", "Horst",  "Irene",  "Klaus", "Lena",   "Max",    "Olga",   "Peter",  "Renate",
    "Stefan", "Tanja",  "Uwe",    "Vera",  "Walter",
};
const char* const kTitleWords[] = {
    "Über",   "die",      "Zeit",     "Nächte", "am",       "Fluß",    "Grün",
    "Häuser", "Träume",   "Wälder",   "Straße", "Frühling", "Märchen", "Erzählungen",
    "Brücke", "Himmel",   "Schatten", "Gärten", "Sommer",   "Winter",  "Reise",
    "nach",   "Süden",    "Öl",       "Feuer",  "Wasser",   "König",   "Mädchen",
    "Briefe", "Gedichte", "Abend",    "Morgen", "des",      "der",     "und",
    "im",     "Spiegel",  "Stadt",    "Land",   "Meer",     "Berge",   "Glück",
};
const char* const kPublisherStems[] = {
    "Hübner", "Löwe",      "Süd",    "Nord",   "Rhein",  "Main",   "Alpen",  "Börse",
    "Kröner", "Ährenfeld", "Blau",   "Grün",   "Roth",   "Weiß",   "Stern",  "Mond",
    "Sonne",  "Feder",     "Tinte",  "Papier", "Buch",   "Wort",   "Lese",   "Schrift",
    "Eichen", "Linden",    "Birken", "Tannen", "Ulmen",  "Buchen", "Falken", "Adler",
    "Greif",  "Kranich",   "Möwen",  "Schwan", "Reiher", "Elster", "Raben",  "Tauben",
};
const char* const kPublisherForms[] = {
    "%s Verlag", "%s & Söhne", "%s-Verlag", "Verlag %s", "%s Bücher",
    "%s Presse", "Edition %s", "%s GmbH",   "%s KG",     "%s Druck",
};
const char* const kSubjects[] = {
    "Roman",       "Lyrik",       "Drama",    "Märchen",     "Sagen",     "Geschichte",
    "Länderkunde", "Reisen",      "Kochen",   "Gärten",      "Musik",     "Kunst",
    "Architektur", "Philosophie", "Religion", "Psychologie", "Pädagogik", "Recht",
    "Wirtschaft",  "Politik",     "Biologie", "Chemie",      "Physik",    "Mathematik",
    "Astronomie",  "Medizin",     "Technik",  "Sport",       "Spiele",    "Tiere",
};
const char* const kSubjectForms[] = {"%s", "%s, Sonstiges"};
const char* const kRooms[] = {"Wohnzimmer", "Büro",         "Flur",      "Gästezimmer",
                              "Küche",      "Schlafzimmer", "Dachboden", "Keller"};

// `base` followed by `suffix`, within the 20 characters of a lookup field.
std::string fit(const std::string& base, const std::string& suffix) {
    const int room = 20 - fdb::characterCount(suffix);
    return std::string(fdb::cutToWidth(base, room)) + suffix;
}

std::string format(const char* pattern, const std::string& value) {
    std::string out(pattern);
    out.replace(out.find("%s"), 2, value);
    return out;
}

// Proportional share of `full` for `books` books, at least 1 (0 without books).
int scaled(int full, int books) {
    if (books <= 0)
        return 0;
    return std::max(1, static_cast<int>((static_cast<long long>(full) * books + 32766) / 32767));
}

class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    uint32_t below(uint32_t n) { return n ? static_cast<uint32_t>(rng_() % n) : 0; }
    bool chance(int percent) { return below(100) < static_cast<uint32_t>(percent); }
    template <std::size_t N> const char* pick(const char* const (&list)[N]) {
        return list[below(N)];
    }

    std::vector<std::string> authors(int n) {
        std::vector<std::string> out;
        std::set<std::string> seen;
        const std::size_t ns = std::size(kSurnames), nf = std::size(kFirstNames);
        for (std::size_t i = 0; out.size() < static_cast<std::size_t>(n); ++i) {
            std::string name = std::string(kSurnames[i % ns]) + ", " + kFirstNames[(i / ns) % nf];
            if (i >= ns * nf) // more than the combinations: add a number
                name = fit(name, " " + std::to_string(i / (ns * nf) + 1));
            if (seen.insert(name).second)
                out.push_back(name);
        }
        return out;
    }

    std::vector<std::string> combined(int n, const char* const* stems, std::size_t ns,
                                      const char* const* forms, std::size_t nf) {
        std::vector<std::string> out;
        for (std::size_t i = 0; out.size() < static_cast<std::size_t>(n); ++i) {
            std::string v = format(forms[(i / ns) % nf], stems[i % ns]);
            if (i >= ns * nf)
                v = fit(v, " " + std::to_string(i / (ns * nf) + 1));
            out.push_back(v);
        }
        return out;
    }

    std::vector<std::string> locations(int n) {
        std::vector<std::string> out;
        const std::size_t nr = std::size(kRooms);
        for (std::size_t i = 0; out.size() < static_cast<std::size_t>(n); ++i)
            out.push_back(fit(kRooms[i % nr], " " + std::to_string(i / nr + 1)));
        return out;
    }

    std::string title() {
        std::string t;
        const int words = 2 + static_cast<int>(below(5));
        for (int w = 0; w < words; ++w) {
            std::string next = (t.empty() ? "" : " ") + std::string(pick(kTitleWords));
            if (t.size() + next.size() > 50)
                break;
            t += next;
        }
        return t;
    }

private:
    std::mt19937 rng_;
};

fdb::Status fillLookup(const std::string& dir, const char* file,
                       const std::vector<std::string>& values) {
    std::unique_ptr<fdb::Cursor> t;
    FDB_RETURN_IF_ERROR(fdb::openTableInDirectory(dir, file, false, &t));
    FDB_RETURN_IF_ERROR(t->batchBegin());
    for (const auto& v : values) {
        fdb_value value{};
        value.kind = FDB_TEXT;
        value.text = v.c_str();
        fdb::Status s = t->append(&value);
        if (!s.isOk()) {
            t->batchRollback();
            return s;
        }
    }
    return t->batchCommit();
}

std::vector<std::string> withUnused(std::vector<std::string> used, const char* prefix, int k) {
    for (int i = 1; i <= k; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s %05d", prefix, i);
        used.emplace_back(buf);
    }
    return used;
}

fdb_value textValue(const std::string& s) {
    fdb_value v{};
    if (!s.empty()) {
        v.kind = FDB_TEXT;
        v.text = s.c_str();
    }
    return v;
}

} // namespace

int32_t dayNumber(int year, int month, int day) {
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = year - 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return y * 365 + y / 4 - y / 100 + y / 400 + before[month - 1] + (leap && month > 2 ? 1 : 0) +
           day;
}

fdb::Status fillCatalogue(const std::string& dir, const CatalogueOptions& options) {
    const int n = options.books;
    const int used = options.usedPerLookup;
    if (n < 0 || n > 32767 || options.unusedPerLookup < 0 || used < 0 || used > n)
        return fdb::argumentError("Ungültige Größe des Katalogs.");
    auto size = [&](int full) { return used > 0 ? used : scaled(full, n); };
    Generator g(options.seed);
    const auto authors = g.authors(size(3000));
    const auto publishers = g.combined(size(400), kPublisherStems, std::size(kPublisherStems),
                                       kPublisherForms, std::size(kPublisherForms));
    const auto subjects = g.combined(size(60), kSubjects, std::size(kSubjects), kSubjectForms,
                                     std::size(kSubjectForms));
    const auto locations = g.locations(size(40));

    std::unique_ptr<fdb::Cursor> books;
    FDB_RETURN_IF_ERROR(fdb::openTableInDirectory(dir, "RAVIV.DB", false, &books));
    FDB_RETURN_IF_ERROR(books->batchBegin());
    const int32_t firstDay = dayNumber(1966, 1, 1);
    const int32_t days = dayNumber(1995, 12, 31) - firstDay + 1;
    for (int i = 0; i < n; ++i) {
        // Every value of a list is used once before values repeat.
        auto choose = [&](const std::vector<std::string>& list) -> const std::string& {
            const auto k = static_cast<std::size_t>(i);
            return k < list.size() ? list[k] : list[g.below(static_cast<uint32_t>(list.size()))];
        };
        const std::string number = g.chance(70) ? "B" + std::to_string(10000 + i) : "";
        const std::string title = g.title();
        const std::string original = g.chance(30) ? g.title() : "";
        const std::string remark =
            g.chance(25) ? "Geschenk von " + std::string(g.pick(kFirstNames)) : "";
        const std::string isbn = g.chance(80) ? "3-" + std::to_string(100 + g.below(900)) + "-" +
                                                    std::to_string(10000 + g.below(90000)) + "-" +
                                                    std::to_string(g.below(10))
                                              : "";
        const std::string edition =
            g.chance(50) ? std::to_string(1 + g.below(9)) + ". Auflage" : "";
        fdb_value v[14] = {};
        v[0].kind = FDB_INT32;
        v[0].i = i + 1;
        v[1] = textValue(number);
        v[2] = textValue(choose(authors));
        v[3] = textValue(title);
        v[4] = textValue(original);
        v[5] = textValue(remark);
        v[6] = textValue(isbn);
        if (g.chance(90)) {
            v[7].kind = FDB_INT16;
            v[7].i = static_cast<int32_t>(1900 + g.below(96));
        }
        v[8] = textValue(edition);
        if (g.chance(95)) {
            v[9].kind = FDB_DATE;
            v[9].d = firstDay + static_cast<int32_t>(g.below(static_cast<uint32_t>(days)));
        }
        if (g.chance(90)) {
            v[10].kind = FDB_CURRENCY;
            v[10].d = static_cast<double>(500 + g.below(14500)) / 100.0;
        }
        v[11] = textValue(choose(subjects));
        v[12] = textValue(choose(locations));
        v[13] = textValue(choose(publishers));
        fdb::Status s = books->append(v);
        if (!s.isOk()) {
            books->batchRollback();
            return s;
        }
    }
    FDB_RETURN_IF_ERROR(books->batchCommit());

    const int k = options.unusedPerLookup;
    FDB_RETURN_IF_ERROR(fillLookup(dir, "AUTOR.DB", withUnused(authors, "Niemand", k)));
    FDB_RETURN_IF_ERROR(fillLookup(dir, "VERLAG.DB", withUnused(publishers, "Kein Verlag", k)));
    FDB_RETURN_IF_ERROR(fillLookup(dir, "GEBIET.DB", withUnused(subjects, "Kein Gebiet", k)));
    return fillLookup(dir, "REGAL.DB", withUnused(locations, "Kein Ort", k));
}

} // namespace folix::tables

// Checking the companions of a table against its definition.
#include "engine/src/companions.h"

#include "engine/src/text.h"

namespace fdb {

Status checkCompanionHead(const Companion& c, const std::string& file, const std::string& table) {
    if (c.values.at("file") != file || !sameName(c.values.at("table"), table))
        return badTable("Die Indexdatei " + c.fileName + " gehört nicht zur Tabelle " + table +
                        ".DB.");
    return Status::ok();
}

// Field positions named by a companion's "fields" entry.
Status companionFields(const Companion& c, const TableDef& def, std::vector<int>* out) {
    out->clear();
    for (const auto& name : splitText(c.values.at("fields"), ',')) {
        auto pos = def.fieldPosition(name);
        if (!pos)
            return badTable("Die Indexdatei " + c.fileName + " nennt das Feld '" + name +
                            "', das die Tabelle " + def.name + ".DB nicht hat.");
        out->push_back(*pos);
    }
    return Status::ok();
}

// Checks a companion's "order" entry against the index fields.
Status checkCompanionOrder(const Companion& c, const TableDef& def,
                           const std::vector<int>& fields) {
    const auto entries = splitText(c.values.at("order"), ',');
    if (entries.size() != fields.size())
        return badTable("Die Indexdatei " + c.fileName + " passt nicht zum Index der Tabelle " +
                        def.name + ".DB.");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = def.fields[static_cast<std::size_t>(fields[i])];
        const std::string expected = orderEntry(f);
        if (!sameName(entries[i], expected) ||
            entries[i].substr(entries[i].find(' ')) != expected.substr(expected.find(' ')))
            return badTable("Die Indexdatei " + c.fileName + " beschreibt eine andere " +
                            "Schlüsselfolge als der Index der Tabelle " + def.name + ".DB.");
    }
    return Status::ok();
}

} // namespace fdb

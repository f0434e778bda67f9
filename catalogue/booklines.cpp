#include "catalogue/booklines.h"

#include "catalogue/bookrecord.h"

#include "classlib/dataset.h"
#include "classlib/field.h"

namespace folix {

namespace {

// The text of each book field, at the field's position.
constexpr QString BookTexts::*kMembers[kBookFieldCount] = {
    &BookTexts::Buchindex, &BookTexts::Buchnummer, &BookTexts::Autor, &BookTexts::Titel,
    &BookTexts::Titelorg,  &BookTexts::Stichwort,  &BookTexts::Isbn,  &BookTexts::Jahr,
    &BookTexts::Auflage,   &BookTexts::Kaufdatum,  &BookTexts::Preis, &BookTexts::Sachgebiet,
    &BookTexts::Standort,  &BookTexts::Verlag,
};
// Printed lines hold at most 255 characters.
QString cut(const QString& line) {
    return line.left(255);
}

const QString kGap = QStringLiteral("          ");

} // namespace

QStringList headingBlock(const QString& heading) {
    return {QString(), QString(), cut(heading), QString(), QString(), QString()};
}

QStringList bookLines(const BookTexts& b, ListForm form) {
    const QString first =
        cut(QStringLiteral(" Autor : ") + b.Autor + kGap + QStringLiteral("Titel : ") + b.Titel);
    if (form == ListForm::Short)
        return {first, cut(QStringLiteral(" Standort : ") + b.Standort), QString()};
    return {
        first,
        QString(),
        cut(QStringLiteral(" Buchindex : ") + b.Buchindex + kGap + QStringLiteral("Buchnummer : ") +
            b.Buchnummer + kGap + QStringLiteral("Orginaltitel : ") + b.Titelorg),
        cut(QStringLiteral(" Verlag : ") + b.Verlag + kGap + QStringLiteral("Sachgebiet : ") +
            b.Sachgebiet + kGap + QStringLiteral("Standort : ") + b.Standort),
        cut(QStringLiteral(" Auflage : ") + b.Auflage + kGap + QStringLiteral("Bemerkung : ") +
            b.Stichwort),
        cut(QStringLiteral(" ISBN-Nr. : ") + b.Isbn + kGap + QStringLiteral("Erscheinungsjahr : ") +
            b.Jahr + kGap + QStringLiteral("Kaufdatum : ") + b.Kaufdatum + kGap +
            QStringLiteral("Preis : ") + b.Preis),
        QString(),
        QString(),
    };
}

BookTextReader::BookTextReader(const classlib::DataSet& dataSet) {
    for (int i = 0; i < kBookFieldCount; ++i)
        fields_[i] = dataSet.fieldByName(QString::fromLatin1(kBookFields[size_t(i)].name));
}

BookTexts BookTextReader::read() const {
    BookTexts b;
    for (int i = 0; i < kBookFieldCount; ++i)
        b.*kMembers[i] = fields_[i]->text();
    return b;
}

} // namespace folix

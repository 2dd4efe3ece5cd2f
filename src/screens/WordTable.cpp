#include "screens/WordTable.h"

#include "media/MediaPaths.h"

#include <algorithm>

namespace {
constexpr auto A = WordSource::Animal, T = WordSource::Thing;

constexpr WordRow kThree[] = {
    {"aap", A}, {"bij", A}, {"koe", A}, {"uil", A},
    {"bed", T}, {"jas", T}, {"kam", T}, {"mes", T}, {"oog", T}, {"oor", T}, {"pet", T},
    {"tas", T}, {"vat", T}, {"wip", T}, {"zon", T},
};
constexpr WordRow kFour[] = {
    {"beer", A}, {"duif", A}, {"eend", A}, {"ezel", A}, {"gans", A}, {"haan", A}, {"hond", A},
    {"muis", A}, {"wesp", A}, {"wolf", A},
    {"boek", T}, {"boer", T}, {"bord", T}, {"bril", T}, {"deur", T}, {"duim", T}, {"fles", T},
    {"hand", T}, {"hark", T}, {"heks", T}, {"hoed", T}, {"jurk", T}, {"kaas", T}, {"kast", T},
    {"kers", T}, {"lamp", T}, {"melk", T}, {"noot", T}, {"pijp", T}, {"pols", T}, {"raam", T},
    {"riem", T}, {"ring", T}, {"slot", T}, {"soep", T}, {"vaas", T}, {"veer", T}, {"voet", T},
    {"vork", T}, {"vuur", T}, {"wolk", T},
};
constexpr WordRow kFive[] = {
    {"leeuw", A}, {"merel", A}, {"paard", A}, {"zwaan", A},
    {"ajuin", T}, {"anker", T}, {"appel", T}, {"asbak", T}, {"brief", T}, {"broek", T},
    {"brood", T}, {"clown", T}, {"druif", T}, {"emmer", T}, {"fiets", T}, {"friet", T},
    {"kaars", T}, {"krant", T}, {"lepel", T}, {"plank", T}, {"schip", T}, {"stoel", T},
    {"trein", T}, {"vuist", T}, {"wafel", T}, {"zetel", T},
};
}

namespace words {

std::span<const WordRow> ofLength(int length)
{
    switch (length) {
    case 3: return kThree;
    case 4: return kFour;
    case 5: return kFive;
    default: return {};
    }
}

QString picture(const WordRow& row)
{
    const QString folder = row.source == WordSource::Animal ? QStringLiteral("woorden") : QStringLiteral("foto2");
    return QStringLiteral(":/stored/%1/%2.svg").arg(folder, QLatin1String(row.word));
}

QString sound(const WordRow& row)
{
    return mediapaths::sound(row.source == WordSource::Animal ? QStringLiteral("Geluid") : QStringLiteral("Geluid3"),
                             QLatin1String(row.word) + QLatin1String(".mp3"));
}

QString scramble(const QString& word, std::mt19937& random)
{
    if (word.count(word.front()) == word.size()) return word;
    QString letters = word;
    while (letters == word) std::shuffle(letters.begin(), letters.end(), random);
    return letters;
}

}  // namespace words

WordDeck::WordDeck(std::span<const WordRow> rows, std::mt19937& random)
    : rows_(rows), random_(&random), order_(rows.size()), at_(rows.size())
{
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
}

const WordRow& WordDeck::next()
{
    if (at_ == order_.size()) {
        std::shuffle(order_.begin(), order_.end(), *random_);
        if (order_.size() > 1 && order_.front() == last_) std::swap(order_.front(), order_.back());
        at_ = 0;
    }
    last_ = order_[at_++];
    return rows_[last_];
}

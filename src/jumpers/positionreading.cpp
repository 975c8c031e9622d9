// Reading jumper positions from text, block by block, by each block's kind.
#include "positionreading.h"

#include "jumperwords.h"

#include "boardrows/showntext.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>

namespace {

// Matches a keyword in any case, so "OPEN" and "open" read alike.
bool is(const QString &token, const char *word)
{
    return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

/// Walks the words of a text block by block, noting each position given.
class PositionParser
{
public:
    // Runs of blanks, commas and "=" split the text and empty pieces are dropped, so "JP1=1-2, H1
    // A+C" gives JP1, 1-2, H1, A+C; "-" and "+" stay inside a word.
    PositionParser(const BoardRows &board, const QString &text)
        : m_board(board)
        , m_tokens(text.split(QRegularExpression(QStringLiteral("[\\s,=]+")), Qt::SkipEmptyParts))
    {
    }

    // On success block() always moves m_at past at least the block name, so the loop ends; the
    // first error drops everything noted so far.
    ParsedPositions parse()
    {
        if (m_tokens.isEmpty())
            return {std::nullopt, QStringLiteral("the text names no jumper block")};
        while (m_at < m_tokens.size()) {
            if (const QString error = block(); !error.isEmpty())
                return {std::nullopt, error};
        }
        // A text whose every block reads "not set" gives positions with no entries, not an error.
        return {m_given, {}};
    }

private:
    bool atEnd() const { return m_at >= m_tokens.size(); }
    // Past the end next() and after() give an empty string, which matches no keyword or name, so
    // the readers need no bounds checks.
    QString next() const { return atEnd() ? QString() : m_tokens[m_at]; }
    QString after() const { return m_at + 1 < m_tokens.size() ? m_tokens[m_at + 1] : QString(); }

    /// Whether the words from i read "not set": the sentence's words for pins that show no
    /// position, which give none here either.
    bool notSetAt(qsizetype i) const
    {
        return i + 1 < m_tokens.size() && is(m_tokens[i], "not") && is(m_tokens[i + 1], "set");
    }

    int blockNamed(const QString &token) const
    {
        for (std::size_t b = 0; b < m_board.blocks.size(); ++b) {
            if (token.compare(QString::fromUtf8(m_board.blocks[b].name), Qt::CaseInsensitive) == 0)
                return int(b);
        }
        return -1;
    }

    QString blockNames() const
    {
        QStringList names;
        for (const BlockRow &block : m_board.blocks)
            names << QString::fromUtf8(block.name);
        return names.join(QStringLiteral(", "));
    }

    /// Why the words after a block's name give no position of it.
    QString noPosition(const BlockRow &block) const
    {
        const QString name = QString::fromUtf8(block.name);
        if (atEnd())
            return QStringLiteral("%1 needs a position, %2").arg(name, positionsOf(block));
        return QStringLiteral("%1 takes %2, not \"%3\"").arg(name, positionsOf(block), shownText(next()));
    }

    /// The pins of a block named so far.
    PinSet namedOf(int b) const
    {
        // find() rather than operator[], so asking leaves no empty entry behind.
        const auto it = m_given.named.find(b);
        return it == m_given.named.end() ? 0 : it->second;
    }

    /// Notes the pins of the block as named, covered where the bits say so.
    void note(int b, PinSet named, PinSet covered)
    {
        // Named bits accumulate; covered takes the new bits inside named and keeps the old ones
        // outside: old 0b01, named 0b10, covered 0b10 gives 0b11. Both maps get an entry for b
        // here, which givenPins() relies on.
        m_given.named[b] |= named;
        m_given.covered[b] = (m_given.covered[b] & ~named) | (covered & named);
    }

    QString block()
    {
        // Order matters: find the name, reject a repeat, consume the name, then take "not set" or
        // hand the rest to the reader of the block's kind.
        const int b = blockNamed(next());
        if (b < 0)
            return QStringLiteral("\"%1\" is not a block of this board (%2)").arg(shownText(next()), blockNames());
        const BlockRow &block = m_board.blocks[std::size_t(b)];
        // A block given as "not set" is in m_seen too, so naming it again is still an error.
        if (!m_seen.insert(b).second)
            return QStringLiteral("%1 is given twice").arg(QString::fromUtf8(block.name));
        ++m_at;
        if (notSetAt(m_at)) {
            m_at += 2;
            return {};
        }
        switch (block.kind) {
        case BlockKind::ThreePin:
            return threePin(b, block);
        case BlockKind::TwoPin:
            return twoPin(b, block);
        case BlockKind::Header:
            return header(b, block);
        case BlockKind::Dip:
            return dip(b, block);
        }
        return {};
    }

    QString threePin(int b, const BlockRow &block)
    {
        for (Position p : {Position::OneTwo, Position::TwoThree}) {
            if (next() == positionText(p)) {
                ++m_at;
                note(b, 0b111, threePinSet(p));
                return {};
            }
        }
        return noPosition(block);
    }

    QString twoPin(int b, const BlockRow &block)
    {
        // The closed word is the block's own, made Latin-1 to pass to is().
        const QByteArray closed = closedWord(block).toLatin1();
        if (!is(next(), "open") && !is(next(), closed.constData()))
            return noPosition(block);
        note(b, 0b11, is(next(), closed.constData()) ? 0b11 : 0);
        ++m_at;
        return {};
    }

    /// The pair a word names, or -1.
    int pairNamed(const BlockRow &block, const QString &token) const
    {
        for (std::size_t p = 0; p < block.pairs.size(); ++p) {
            if (token.compare(QString::fromUtf8(block.pairs[p]), Qt::CaseInsensitive) == 0)
                return int(p);
        }
        return -1;
    }

    /// The pairs a word names closed: one pair's name, names joined by "+", or the one-letter
    /// names run together ("ACD"); none when it names anything else.
    std::optional<std::vector<int>> closedPairs(const BlockRow &block, const QString &token) const
    {
        std::vector<int> pairs;
        if (token.isEmpty())
            return std::nullopt;
        // The whole word is tried as a pair name first, so a pair with a longer name is not split
        // into letters.
        if (const int p = pairNamed(block, token); p >= 0)
            return std::vector<int>{p};
        const bool joined = token.contains(u'+');
        const QStringList parts = joined ? token.split(u'+') : QStringList();
        // Every part must name a pair, or the word is not read as pairs at all.
        if (joined) {
            for (const QString &part : parts) {
                const int p = pairNamed(block, part);
                if (p < 0)
                    return std::nullopt;
                pairs.push_back(p);
            }
            return pairs;
        }
        // A one-letter word reaches here only when it names no pair, so it fails; "ACD" gives each
        // letter's pair, and repeats like "AA" are left for header() to reject.
        for (QChar letter : token) {
            const int p = pairNamed(block, QString(letter));
            if (p < 0 || token.size() < 2)
                return std::nullopt;
            pairs.push_back(p);
        }
        return pairs;
    }

    QString header(int b, const BlockRow &block)
    {
        const QString name = QString::fromUtf8(block.name);
        if (is(next(), "none") || is(next(), "open")) {
            ++m_at;
            // Every pin named, none covered; the mask is the low pins.size() bits, e.g. 8 pins: ~0
            // >> 56 = 0xFF.
            note(b, ~PinSet(0) >> (64 - block.pins.size()), 0);
            return {};
        }
        // The sentence's form: each pair with its position, any left out.
        if (pairNamed(block, next()) >= 0 && (is(after(), "open") || is(after(), "closed") || notSetAt(m_at + 1))) {
            // Reads pairs until a word that names no pair of this block, normally the next block's
            // name, or the end.
            while (!atEnd() && pairNamed(block, next()) >= 0) {
                const int p = pairNamed(block, next());
                // Pair p owns pins 2p and 2p+1: p = 2 gives 0b110000.
                const PinSet pins = PinSet(0b11) << (2 * p);
                if (namedOf(b) & pins)
                    return QStringLiteral("%1 %2 is given twice").arg(name, QString::fromUtf8(block.pairs[p]));
                if (notSetAt(m_at + 1)) {
                    m_at += 3;
                    continue;
                }
                if (!is(after(), "open") && !is(after(), "closed"))
                    return QStringLiteral("%1 %2 needs open or closed").arg(name, QString::fromUtf8(block.pairs[p]));
                note(b, pins, is(after(), "closed") ? pins : 0);
                m_at += 2;
            }
            return {};
        }
        // The closed pairs alone; the others are open.
        std::optional<std::vector<int>> closed = closedPairs(block, next());
        if (!closed)
            return noPosition(block);
        PinSet covered = 0;
        // Takes words while each reads as closed pairs, so "A C D" uses three words and normally
        // stops at the next block's name or the end.
        for (; closed; closed = closedPairs(block, next())) {
            for (const int p : *closed) {
                // A pair closed twice, in one word ("A+A") or across words ("A A"), is an error.
                if (covered & (PinSet(0b11) << (2 * p)))
                    return QStringLiteral("%1 %2 is given twice").arg(name, QString::fromUtf8(block.pairs[p]));
                covered |= PinSet(0b11) << (2 * p);
            }
            ++m_at;
        }
        note(b, ~PinSet(0) >> (64 - block.pins.size()), covered);
        return {};
    }

    QString dip(int b, const BlockRow &block)
    {
        const QString name = QString::fromUtf8(block.name);
        const qsizetype switches = qsizetype(block.pins.size());
        bool numbered = false;
        // A first word that is a number from 1 to the switch count picks the numbered form; any
        // other word, even 9 on a 4-switch block, goes to the in-order form and fails there.
        const int first = next().toInt(&numbered);
        if (numbered && first >= 1 && first <= switches) {
            // The sentence's form: each switch by its number with on or off, any left out.
            for (int n = 0; !atEnd() && (n = next().toInt(&numbered), numbered);) {
                // On 4 switches "1 on 5 off" reports switches 1 to 4, not 5.
                if (n < 1 || n > switches)
                    return QStringLiteral("%1 has switches 1 to %2, not %3").arg(name).arg(switches).arg(n);
                const PinSet pin = PinSet(1) << (n - 1);
                if (namedOf(b) & pin)
                    return QStringLiteral("%1 switch %2 is given twice").arg(name).arg(n);
                if (notSetAt(m_at + 1)) {
                    m_at += 3;
                    continue;
                }
                if (!is(after(), "on") && !is(after(), "off"))
                    return QStringLiteral("%1 switch %2 needs on or off").arg(name).arg(n);
                note(b, pin, is(after(), "on") ? pin : 0);
                m_at += 2;
            }
            return {};
        }
        PinSet covered = 0;
        // Exactly one on or off per switch: "on,off,off,on" on 4 switches covers 0b1001, and a
        // short list fails at the first missing word.
        for (qsizetype i = 0; i < switches; ++i, ++m_at) {
            if (!is(next(), "on") && !is(next(), "off"))
                return noPosition(block);
            if (is(next(), "on"))
                covered |= PinSet(1) << i;
        }
        note(b, ~PinSet(0) >> (64 - switches), covered);
        return {};
    }

    // The board is referenced, so it must outlive the parser, which lives only inside
    // parsePositions().
    const BoardRows &m_board;
    QStringList m_tokens;
    qsizetype m_at = 0;
    std::set<int> m_seen; ///< the blocks named so far, their positions given or not
    GivenPositions m_given;
};

} // namespace

bool GivenPositions::whole(const BoardRows &board, int block) const
{
    const auto it = named.find(block);
    // block must be a valid index; true only when every one of the block's pins is named, false
    // when it has no entry.
    const std::size_t pins = board.blocks[std::size_t(block)].pins.size();
    return it != named.end() && it->second == ~PinSet(0) >> (64 - pins);
}

ParsedPositions parsePositions(const BoardRows &board, const QString &text)
{
    return PositionParser(board, text).parse();
}

PinColors givenPins(const BoardRows &board, const GivenPositions &given)
{
    // Captures board and given by reference; both must outlive the returned function.
    return [&board, &given](const char *pin) -> Color {
        // The first named block holding a pin of that name, compared by content, decides its
        // colour.
        for (const auto &[b, named] : given.named) {
            const BlockRow &block = board.blocks[std::size_t(b)];
            for (std::size_t i = 0; i < block.pins.size(); ++i) {
                if (std::string_view(block.pins[i]) != pin || !((named >> i) & 1))
                    continue;
                return (given.covered.at(b) >> i) & 1 ? JumperOnColor : JumperOffColor;
            }
        }
        // Neither colour: a pin the text leaves out shows no position.
        return ~JumperOnColor & ~JumperOffColor & 0xFFFFFF;
    };
}

QString positionWords(const BlockRow &block, PinSet position)
{
    QStringList parts;
    switch (block.kind) {
    case BlockKind::ThreePin:
        return positionText(threePinPosition(position));
    case BlockKind::TwoPin:
        return position ? closedWord(block) : contactText(Contact::Open);
    case BlockKind::Header:
        // Closed pairs joined by "+", or "none", are the spellings header() reads back.
        for (std::size_t pair = 0; pair < block.pairs.size(); ++pair) {
            if (pairContact(position, pair) == Contact::Closed)
                parts << QString::fromUtf8(block.pairs[pair]);
        }
        return parts.isEmpty() ? QStringLiteral("none") : parts.join(u'+');
    case BlockKind::Dip:
        // One word per pin in pin order, comma-joined, as dip()'s in-order form reads them.
        for (std::size_t pin = 0; pin < block.pins.size(); ++pin)
            parts << QLatin1String((position >> pin) & 1 ? "on" : "off");
        return parts.join(u',');
    }
    return {};
}

QString positionsOf(const BlockRow &block)
{
    switch (block.kind) {
    case BlockKind::TwoPin:
        return QStringLiteral("open or %1").arg(closedWord(block));
    case BlockKind::ThreePin:
        return QStringLiteral("1-2 or 2-3");
    case BlockKind::Header:
        return QStringLiteral("its pairs %1 to %2 open or closed, its closed pairs (\"%1+%2\"), or none")
            .arg(QString::fromUtf8(block.pairs.front()), QString::fromUtf8(block.pairs.back()));
    case BlockKind::Dip:
        return QStringLiteral("its %1 switches on or off (\"%2\")")
            .arg(block.pins.size())
            .arg(QStringList(qsizetype(block.pins.size()), QStringLiteral("on")).join(u','));
    }
    return {};
}

// The made-up test card, read from its description as --board reads it.
#pragma once

#include "boardfile/boardreader.h"
#include "boardfile/describedrows.h"

#include <QString>

#include <memory>

/// The card's rows, or null when its description is not sound; problems then holds its problems.
inline std::unique_ptr<DescribedRows> readTestCard(QString *problems)
{
    const BoardReading reading = readBoardDescription(QStringLiteral(TEST_BOARDS "/testboard.toml"));
    if (!reading.sound()) {
        *problems = problemLines(reading).join(u'\n');
        return nullptr;
    }
    return std::make_unique<DescribedRows>(reading.description);
}

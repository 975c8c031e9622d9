// What the rows of a description's drawing and of its jumpers share: coordinates in twips, the
// pins a block draws, and the notes shown with a block or caption.
#pragma once

#include "boarddescription.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace described {

/// A box or point in twips, as the rows keep them.
QRect twipsOf(const DescribedBox &box);
QPoint twipsOf(const DescribedPoint &point);

/// The top-left corner of each pin a block draws, in twips, pin 1 first.
std::vector<QPoint> drawnPinCorners(const JumperBlockDescription &block);

/// The notes and warnings shown with a block, caption, entry or setting, a line each: its own,
/// then those of the [[note]]s on it (by name), in the order of the file; a warning starts
/// "Warning: ".
QString notesOn(const BoardDescription &description, const QString &name, const QString &note, const QString &warning);

} // namespace described

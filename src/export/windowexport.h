// The headless export of the window's image: a PNG as the window shows it, a PDF page as Print
// makes it, or the whole guide as one web page.
#pragma once

#include "boardrows/boardrows.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

/// What an export writes, and the choice the window shows in it.
struct ExportRequest {
    QByteArray path;                   ///< the file name's bytes as given, which need not be valid text
    std::optional<QPageSize> pageSize; ///< of a PDF; none: the locale's
    /// Entries of the board's lists picked by the lists' own options (--power atx): the list and
    /// the list position. A list left out shows its default entry.
    std::vector<std::pair<const ListRow *, int>> listPicks;
    /// Values of the board's meanings picked by their own options (--bus 66): their blocks are set
    /// as the settings panel sets them, before the lists' picks, and the page opens on its part
    /// for them.
    std::vector<std::pair<const MeaningRow *, const ValueRow *>> meaningPicks;
};

/// Whether an export path names a PDF, a PNG or a web page: by its suffix, in any case.
bool isPdf(const QByteArray &path);
bool isPng(const QByteArray &path);
bool isHtml(const QByteArray &path);

/// Writes the window's image with the request's selection to its path, headless: a PNG as the
/// window shows it, a PDF page as Print makes it (on the page size asked for, or else the
/// locale's), or the whole guide as one web page that opens with that selection. The file is
/// written whole or not at all, and only over a regular file (writeOutputFile()). Returns an
/// empty string, or the reason it failed.
QString exportWindowImage(const BoardRows &board, const ExportRequest &request);

#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace ui {

// The second grid-entry design: one entry box floats over the current cell of a grid. Columns
// carry three per-column tables (SKIP: the box never opens there; LOOKUP: Enter runs the code
// look-up; KEYS: the key filter), the cursor moves to the next open cell after each commit,
// rows are added at the end, and a hand-entered grid stops at its eighth row. The windows that
// use it differ only in the settings below.
struct FloatingBoxSettings {
    enum Keys { NoFilter = 0, UpperCase = 1, DigitsOnly = 2, Price = 3 };
    int columns = 14;                 // column 0 is the grid's fixed column
    int rowsAtLoad = 1;               // empty data rows the grid starts with
    QList<int> skipAtLoad;            // columns on which the box never opens at load
    QList<int> lookupColumns{2};
    QList<int> upperCaseColumns{1, 2};
    QList<int> digitColumns{5};
    QList<int> priceColumns{4};
    QString digitKeys = QStringLiteral("1234567890");   // what KEYS 2 accepts
    bool boxTextIntoCellWhileTyping = false;
    bool leaveCellHidesBox = false;
    int rowLimit = 8;                 // hand entry stops when the last row is this row
};

// The per-column tables and the cursor of one grid, without the widgets.
class FloatingBoxRules {
public:
    explicit FloatingBoxRules(const FloatingBoxSettings& settings);

    const FloatingBoxSettings& settings() const { return m_settings; }
    bool skip(int column) const { return m_skip.value(column); }
    void setSkip(int column, bool value);
    bool lookup(int column) const { return m_settings.lookupColumns.contains(column); }
    int keys(int column) const;

    // A key typed into the box on `column`: the character the box receives, or nothing when
    // it is dropped. The apostrophe never passes; control keys (below 32) pass every filter.
    std::optional<QChar> filterKey(int column, QChar key) const;

    // Where the cursor goes after a commit on (row, column) of a grid with `rowCount` data
    // rows (rows count from 1).
    struct Move {
        int row = 0;
        int column = 0;
        bool addRow = false;      // an empty row is added at the end first
        bool limitReached = false;   // "Data entry is limited to 8 items only."; nothing moves
    };
    Move MoveNextCell(int row, int column, int rowCount) const;

private:
    FloatingBoxSettings m_settings;
    QList<bool> m_skip;
};

} // namespace ui

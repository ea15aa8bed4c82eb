#include "platform/ui/FloatingBoxEditor.h"

namespace ui {

FloatingBoxRules::FloatingBoxRules(const FloatingBoxSettings& settings) : m_settings(settings)
{
    m_skip.fill(false, settings.columns);
    for (int c : settings.skipAtLoad)
        setSkip(c, true);
}

void FloatingBoxRules::setSkip(int column, bool value)
{
    if (column >= 0 && column < m_skip.size())
        m_skip[column] = value;
}

int FloatingBoxRules::keys(int column) const
{
    if (m_settings.upperCaseColumns.contains(column))
        return FloatingBoxSettings::UpperCase;
    if (m_settings.digitColumns.contains(column))
        return FloatingBoxSettings::DigitsOnly;
    if (m_settings.priceColumns.contains(column))
        return FloatingBoxSettings::Price;
    return FloatingBoxSettings::NoFilter;
}

std::optional<QChar> FloatingBoxRules::filterKey(int column, QChar key) const
{
    if (key == QLatin1Char('\''))
        return std::nullopt;
    switch (keys(column)) {
    case FloatingBoxSettings::UpperCase:
        return key.toUpper();
    case FloatingBoxSettings::DigitsOnly:
        if (key.unicode() >= 32 && !m_settings.digitKeys.contains(key))
            return std::nullopt;
        return key;
    default:
        return key;
    }
}

FloatingBoxRules::Move FloatingBoxRules::MoveNextCell(int row, int column, int rowCount) const
{
    Move move{row, column, false, false};
    for (int c = column + 1; c < m_settings.columns; ++c)
        if (!skip(c)) {
            move.column = c;
            return move;
        }
    int first = 1;
    while (first < m_settings.columns && skip(first))
        ++first;
    if (row == rowCount) {
        // Equality with the limit row: a grid that a package made longer goes on growing.
        if (row == m_settings.rowLimit) {
            move.limitReached = true;
            return move;
        }
        move.addRow = true;
    }
    move.row = row + 1;
    move.column = first;
    return move;
}

} // namespace ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dayaccessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

#include "tools/markedmonth.h"

namespace almanix {
namespace {

// Qt's accessible tables put a row of column headers above the cells and a column of row
// headers before them (the corner first), whether the view shows its headers or not.
constexpr int kHeaderOffset = 1;

class DayTable;

// One cell of the days' table: row and column in the table, headers included.
class DayCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DayCell(QTableView* view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    bool isValid() const override {
        return m_view && m_view->model() && modelRow() < m_view->model()->rowCount() &&
               modelColumn() < m_view->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || isHeader())
            return {};
        switch (t) {
        case QAccessible::Name:
            return index().data(Qt::DisplayRole).toString();
        case QAccessible::Description:
            return index().data(Qt::ToolTipRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid() || isHeader())
            return {};
        const QRect cell = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override {
        if (m_row == 0)
            return QAccessible::ColumnHeader;
        if (m_column == 0)
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid() || isHeader()) {
            state.invisible = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        state.invisible = !m_view->viewport()->rect().intersects(m_view->visualRect(index()));
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && !isHeader() && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int modelRow() const { return m_row - kHeaderOffset; }
    int modelColumn() const { return m_column - kHeaderOffset; }
    bool isHeader() const { return modelRow() < 0 || modelColumn() < 0; }
    QModelIndex index() const { return m_view->model()->index(modelRow(), modelColumn()); }

    QPointer<QTableView> m_view;
    int m_row;
    int m_column;
};

// The days' table of a MarkedMonth: its cells are made as they are asked for and kept while the
// table lives.
class DayTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DayTable(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~DayTable() override { forgetCells(); }
    DayTable(const DayTable&) = delete;
    DayTable& operator=(const DayTable&) = delete;

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this)
            return -1;
        const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? cellAt(at.row() + kHeaderOffset, at.column() + kHeaderOffset)
                            : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid())
            return nullptr;
        return cellAt(current.row() + kHeaderOffset, current.column() + kHeaderOffset);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const int key = row * columnCount() + column;
        if (const auto known = m_cells.constFind(key); known != m_cells.cend())
            return QAccessible::accessibleInterface(*known);
        auto* cell = new DayCell(view(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override {
        return view()->model() ? view()->model()->columnCount() + kHeaderOffset : 0;
    }
    int rowCount() const override {
        return view()->model() ? view()->model()->rowCount() + kHeaderOffset : 0;
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (!view()->selectionModel())
            return cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
            cells.append(cellAt(index.row() + kHeaderOffset, index.column() + kHeaderOffset));
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    void forgetCells() {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    mutable QHash<int, QAccessible::Id> m_cells;
};

QAccessibleInterface* DayTableFactory(const QString& className, QObject* object) {
    // The calendar's own view class: asked before its base class, QTableView.
    if (className != QLatin1String("QCalendarView") ||
        !qobject_cast<MarkedMonth*>(object->parent()))
        return nullptr;
    auto* view = qobject_cast<QTableView*>(object);
    return view ? new DayTable(view) : nullptr;
}

} // namespace

void DescribeCalendarDays() {
    static const bool installed = [] {
        QAccessible::installFactory(DayTableFactory);
        return true;
    }();
    (void)installed;
}

} // namespace almanix

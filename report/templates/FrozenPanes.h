// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TF1Book;

/// Where a report's frozen top rows and left columns are kept: the viewer's spin boxes, or
/// the sheet itself when there is no viewer. Setting a value outside the range (0 to 20
/// rows, 0 to 10 columns) brings it to the nearest limit, as the spin boxes do.
class FrozenPanes {
public:
    static constexpr int MaxRows = 20;
    static constexpr int MaxCols = 10;

    virtual ~FrozenPanes() = default;
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual void setRows(int rows) = 0;
    virtual void setCols(int cols) = 0;
};

/// The frozen panes of the active sheet of a book.
class SheetFrozenPanes : public FrozenPanes {
public:
    explicit SheetFrozenPanes(TF1Book& book) : m_book(book) {}
    int rows() const override;
    int cols() const override;
    void setRows(int rows) override;
    void setCols(int cols) override;

private:
    TF1Book& m_book;
};

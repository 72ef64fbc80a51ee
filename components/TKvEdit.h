// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/FocusColours.h"

#include <QLineEdit>

#include <functional>

/// The text edit of our dialogs (an input mask may be set as on any QLineEdit): it changes
/// colour while it has the focus, can capitalise its first letter, can raise a search request
/// on Alt+H or the space bar, and never types Enter.
class TKvEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor NaBarva READ NaBarva WRITE setNaBarva)
    Q_PROPERTY(QColor MimoBarva READ MimoBarva WRITE setMimoBarva)
    Q_PROPERTY(bool PrepBarvy READ PrepBarvy WRITE setPrepBarvy)
    Q_PROPERTY(bool PrvniPis READ PrvniPis WRITE setPrvniPis)
    Q_PROPERTY(bool HledatAltH READ HledatAltH WRITE setHledatAltH)
    Q_PROPERTY(bool HledatMezernik READ HledatMezernik WRITE setHledatMezernik)

public:
    /// The search request: the edit, the key (setting it to 0 consumes the key) and the
    /// modifiers held.
    using SearchKeyHandler =
        std::function<void(TKvEdit& sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TKvEdit(QWidget* parent = nullptr);

    /// Background while the field has the focus (aqua).
    QColor NaBarva() const { return m_colours.focusColour(); }
    void setNaBarva(const QColor& colour) { m_colours.setFocusColour(colour); }
    /// Background after the field loses the focus (the window colour).
    QColor MimoBarva() const { return m_colours.normalColour(); }
    void setMimoBarva(const QColor& colour) { m_colours.setNormalColour(colour); }
    /// Whether the background switches on entry and exit (on).
    bool PrepBarvy() const { return m_colours.switches(); }
    void setPrepBarvy(bool on) { m_colours.setSwitches(on); }
    /// Capitalise the first character on entry and exit (off).
    bool PrvniPis() const { return m_prvniPis; }
    void setPrvniPis(bool on) { m_prvniPis = on; }
    /// Alt+H raises OnHledej (off).
    bool HledatAltH() const { return m_hledatAltH; }
    void setHledatAltH(bool on) { m_hledatAltH = on; }
    /// The space bar raises OnHledej (off).
    bool HledatMezernik() const { return m_hledatMezernik; }
    void setHledatMezernik(bool on) { m_hledatMezernik = on; }
    /// The search handler; none at creation.
    const SearchKeyHandler& OnHledej() const { return m_onHledej; }
    void setOnHledej(SearchKeyHandler handler) { m_onHledej = std::move(handler); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool isSearchKey(int key, Qt::KeyboardModifiers modifiers) const;
    void capitalise();

    FocusColours m_colours;
    bool m_prvniPis = false;
    bool m_hledatAltH = false;
    bool m_hledatMezernik = false;
    SearchKeyHandler m_onHledej;
};

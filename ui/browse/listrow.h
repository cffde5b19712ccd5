// A row of the folder or file list keeps the bytes of its name as the system gave them, which may
// not be valid text; the row shows them as text.
#pragma once

#include <QByteArray>
#include <QListWidgetItem>

#include <string>

inline void SetRowName(QListWidgetItem* Row, const std::string& Name) {
    Row->setData(Qt::UserRole, QByteArray::fromStdString(Name));
}

// The bytes of a row's name.
inline QByteArray RowKey(const QListWidgetItem* Row) {
    return Row->data(Qt::UserRole).toByteArray();
}

// A row's own tooltip, kept apart so that the thumbnail grid can give it back after its own.
inline constexpr int RowTipRole = Qt::UserRole + 2;

inline void SetRowTip(QListWidgetItem* Row, const QString& Tip) {
    Row->setData(RowTipRole, Tip);
    Row->setToolTip(Tip);
}

inline QString RowTip(const QListWidgetItem* Row) {
    return Row->data(RowTipRole).toString();
}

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

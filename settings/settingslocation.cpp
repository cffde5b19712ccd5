#include "settingslocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <unistd.h>

namespace {

std::string& GivenLocation() {
    static std::string Location;
    return Location;
}

bool Exists(const std::string& FileName) {
    return ::access(FileName.c_str(), F_OK) == 0;
}

} // namespace

SettingsPlace ChooseSettingsPlace(const SettingsFound& Found) {
    if (!Found.Given.empty()) return {Found.Given, Found.Given};
    if (Found.BesideExists && Found.BesideWritable) return {Found.Beside, Found.Beside};
    if (Found.UserExists) return {Found.User, Found.User};
    return {Found.BesideExists ? Found.Beside : std::string(), Found.User};
}

std::string UserSettingsFile() {
    const char* Config = std::getenv("XDG_CONFIG_HOME");
    std::string Folder;
    if (Config && Config[0] == '/') {
        Folder = Config;
    } else {
        const char* Home = std::getenv("HOME");
        Folder = std::string(Home && *Home ? Home : QDir::homePath().toStdString()) + "/.config";
    }
    return Folder + "/quillomarde/settings.ini";
}

std::string SettingsFileBesideExecutable() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("settings.ini").toStdString();
}

void MakeFolderOf(const std::string& FileName) {
    const QString Folder = QFileInfo(QString::fromStdString(FileName)).path();
    QDir().mkpath(Folder);
}

SettingsPlace SettingsLocation() {
    SettingsFound Found;
    Found.Given = GivenLocation();
    if (Found.Given.empty()) {
        Found.Beside = SettingsFileBesideExecutable();
        Found.BesideExists = Exists(Found.Beside);
        Found.BesideWritable = ::access(Found.Beside.c_str(), W_OK) == 0;
        Found.User = UserSettingsFile();
        Found.UserExists = Exists(Found.User);
    }
    return ChooseSettingsPlace(Found);
}

void SetSettingsFileLocation(const std::string& FileName) {
    GivenLocation() = FileName;
}

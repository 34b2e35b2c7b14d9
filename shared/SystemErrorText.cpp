/*
 * Converts an errno value to a Russian reason and uses it to build the message for a failed write.
 * The texts are marked with QT_TRANSLATE_NOOP so that translation tools collect them, then looked
 * up through Translate at run time and converted to Windows-1251.
 */
#include "shared/SystemErrorText.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <cerrno>

namespace qx {

std::string SystemErrorText(int error) {
    const char* text = nullptr;
    switch (error) {
    case ENOSPC: text = QT_TRANSLATE_NOOP("SystemErrors", "Недостаточно места на диске"); break;
    case EDQUOT: text = QT_TRANSLATE_NOOP("SystemErrors", "Превышена дисковая квота"); break;
    case EROFS: text = QT_TRANSLATE_NOOP("SystemErrors", "Диск доступен только для чтения"); break;
    // EACCES and EPERM share one text, and so do EMFILE and ENFILE below.
    case EACCES:
    case EPERM: text = QT_TRANSLATE_NOOP("SystemErrors", "Нет прав доступа"); break;
    case ENAMETOOLONG: text = QT_TRANSLATE_NOOP("SystemErrors", "Слишком длинное имя файла"); break;
    case ENOENT: text = QT_TRANSLATE_NOOP("SystemErrors", "Файл или папка не найдены"); break;
    case ENOTDIR: text = QT_TRANSLATE_NOOP("SystemErrors", "Часть пути не является папкой"); break;
    case EISDIR: text = QT_TRANSLATE_NOOP("SystemErrors", "На месте файла находится папка"); break;
    case EEXIST: text = QT_TRANSLATE_NOOP("SystemErrors", "Файл уже существует"); break;
    case EIO: text = QT_TRANSLATE_NOOP("SystemErrors", "Ошибка ввода-вывода"); break;
    case EFBIG: text = QT_TRANSLATE_NOOP("SystemErrors", "Файл слишком велик"); break;
    case EMFILE:
    case ENFILE: text = QT_TRANSLATE_NOOP("SystemErrors", "Открыто слишком много файлов"); break;
    case ELOOP: text = QT_TRANSLATE_NOOP("SystemErrors", "Слишком много символических ссылок"); break;
    case EINVAL: text = QT_TRANSLATE_NOOP("SystemErrors", "Недопустимое имя файла"); break;
    default: break;
    }
    if (text) return Win1251(Translate("SystemErrors", text));
    // Zero is not an errno code, so it gets a general text instead of a numbered one.
    if (error == 0) return Win1251(Translate("SystemErrors", "Запись невозможна"));
    // Any other value is shown by its number, e.g. 1234 gives the translated "Системная ошибка
    // 1234".
    return FormatText(Win1251(Translate("SystemErrors", "Системная ошибка %1")), {std::to_string(error)});
}

std::string WriteFailureText(const FileWriteError& e, std::string_view path) {
    std::string name(path);
    // With no path argument, the error's own file system path is used; if that is also empty, the
    // message names no file.
    if (name.empty()) name = FromFsPath(e.FsPath());
    if (name.empty())
        return FormatText(Win1251(Translate("SystemErrors", "Не удалось записать файл: %1.")), {SystemErrorText(e.Error())});
    return FormatText(Win1251(Translate("SystemErrors", "Не удалось записать файл \"%1\": %2.")),
                      {name, SystemErrorText(e.Error())});
}

} // namespace qx

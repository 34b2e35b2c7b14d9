#include "shared/SystemErrorText.h"

#include "shared/FileUtil.h"
#include "shared/TextCodec.h"

#include <cerrno>

namespace qx {

std::string SystemErrorText(int error) {
    const char* text = nullptr;
    switch (error) {
    case ENOSPC: text = "Недостаточно места на диске"; break;
    case EDQUOT: text = "Превышена дисковая квота"; break;
    case EROFS: text = "Диск доступен только для чтения"; break;
    case EACCES:
    case EPERM: text = "Нет прав доступа"; break;
    case ENAMETOOLONG: text = "Слишком длинное имя файла"; break;
    case ENOENT: text = "Файл или папка не найдены"; break;
    case ENOTDIR: text = "Часть пути не является папкой"; break;
    case EISDIR: text = "На месте файла находится папка"; break;
    case EEXIST: text = "Файл уже существует"; break;
    case EIO: text = "Ошибка ввода-вывода"; break;
    case EFBIG: text = "Файл слишком велик"; break;
    case EMFILE:
    case ENFILE: text = "Открыто слишком много файлов"; break;
    case ELOOP: text = "Слишком много символических ссылок"; break;
    case EINVAL: text = "Недопустимое имя файла"; break;
    default: break;
    }
    if (text) return Win1251(text);
    if (error == 0) return Win1251("Запись невозможна");
    return Win1251("Системная ошибка ") + std::to_string(error);
}

std::string WriteFailureText(const FileWriteError& e, std::string_view path) {
    std::string name(path);
    if (name.empty()) name = FromFsPath(e.FsPath());
    if (name.empty()) return Win1251("Не удалось записать файл: ") + SystemErrorText(e.Error()) + ".";
    return Win1251("Не удалось записать файл \"") + name + "\": " + SystemErrorText(e.Error()) + ".";
}

} // namespace qx

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Kinetra</name>
    <message>
        <source>Данное приложение работает только под управлением приложения Quorix и не предназначено для автономного запуска.</source>
        <translation>This program runs trainings started from Quorix; it is not meant to be started on its own.</translation>
    </message>
    <message>
        <source>Недостаточно памяти для тренировки.</source>
        <translation>Not enough memory for the training.</translation>
    </message>
    <message>
        <source>%1 Протокол будет восстановлен из журнала тренировки при следующем запуске Quorix.</source>
        <translation>%1 The protocol will be recovered from the training journal the next time Quorix starts.</translation>
    </message>
</context>
<context>
    <name>LoadErrors</name>
    <message>
        <source>файла нет</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>нет прав на чтение файла</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл не читается (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>файл больше наибольшего размера файлов этого вида</source>
        <translation>the file is larger than the largest size allowed for its kind</translation>
    </message>
    <message>
        <source>данные обрываются на байте %1</source>
        <translation>the data ends at byte %1</translation>
    </message>
    <message>
        <source>записанная длина не совпадает с размером файла</source>
        <translation>the recorded length does not match the file size</translation>
    </message>
    <message>
        <source>контрольная сумма не сходится: файл повреждён</source>
        <translation>the checksum does not match: the file is damaged</translation>
    </message>
    <message>
        <source>файл версии %1, которую эта программа не читает</source>
        <translation>the file is of version %1, which this program cannot read</translation>
    </message>
    <message>
        <source>хранимое число не читается как число</source>
        <translation>a stored number cannot be read as a number</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>файл больше %1 МиБ</source>
        <translation>the file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>файл повреждён или не является файлом настроек</source>
        <translation>the file is damaged or is not a settings file</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек &quot;%1&quot;: %2.<byte value="xd"/>
Используются настройки по умолчанию. При сохранении настроек этот файл будет переименован в &quot;%3&quot;.</source>
        <translation>Could not read the settings file &quot;%1&quot;: %2.<byte value="xd"/>
The default settings are used. When the settings are saved, this file will be renamed to &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>SystemErrors</name>
    <message>
        <source>Недостаточно места на диске</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>Превышена дисковая квота</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>Диск доступен только для чтения</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>Нет прав доступа</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Слишком длинное имя файла</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>Файл или папка не найдены</source>
        <translation>File or folder not found</translation>
    </message>
    <message>
        <source>Часть пути не является папкой</source>
        <translation>Part of the path is not a folder</translation>
    </message>
    <message>
        <source>На месте файла находится папка</source>
        <translation>There is a folder where the file should be</translation>
    </message>
    <message>
        <source>Файл уже существует</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Файл слишком велик</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>Открыто слишком много файлов</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Слишком много символических ссылок</source>
        <translation>Too many symbolic links</translation>
    </message>
    <message>
        <source>Недопустимое имя файла</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Запись невозможна</source>
        <translation>Cannot write</translation>
    </message>
    <message>
        <source>Системная ошибка %1</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл: %1.</source>
        <translation>Could not write the file: %1.</translation>
    </message>
    <message>
        <source>Не удалось записать файл &quot;%1&quot;: %2.</source>
        <translation>Could not write the file &quot;%1&quot;: %2.</translation>
    </message>
</context>
<context>
    <name>Training</name>
    <message>
        <source>Программа тренировки завершилась аварийно (сигнал %1).</source>
        <translation>The training program crashed (signal %1).</translation>
    </message>
    <message>
        <source>Программа тренировки остановлена сигналом %1.</source>
        <translation>The training program was stopped by signal %1.</translation>
    </message>
    <message>
        <source>Программа тренировки завершилась с кодом %1.</source>
        <translation>The training program ended with exit code %1.</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>Корзина для файла %1 недоступна. Файл не удалён.</source>
        <translation>The trash is not available for the file %1. The file was not deleted.</translation>
    </message>
    <message>
        <source>Не удалось переместить файл %1 в корзину. Файл не удалён.</source>
        <translation>Could not move the file %1 to the trash. The file was not deleted.</translation>
    </message>
</context>
<context>
    <name>Users</name>
    <message>
        <source>Гость</source>
        <translation>Guest</translation>
    </message>
</context>
</TS>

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
</context>
<context>
    <name>Users</name>
    <message>
        <source>Гость</source>
        <translation>Guest</translation>
    </message>
</context>
</TS>

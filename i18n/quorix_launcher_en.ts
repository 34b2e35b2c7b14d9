<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Launcher</name>
    <message>
        <source>Тренировка «%1» была прервана сбоем; её протокол сохранён.</source>
        <translation>The training “%1” was interrupted by a crash; its protocol has been saved.</translation>
    </message>
    <message>
        <source>Данное приложение уже запущено.</source>
        <translation>Quorix is already running.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source> Протоколы (%1): </source>
        <translation> Protocols (%1): </translation>
    </message>
    <message>
        <source>Протокол от %1</source>
        <translation>Protocol of %1</translation>
    </message>
    <message>
        <source>Протокол &quot;%1&quot; уже присутствует в списке.<byte value="xd"/>
Перезаписать его?</source>
        <translation>The protocol &quot;%1&quot; is already in the list.<byte value="xd"/>
Replace it?</translation>
    </message>
    <message>
        <source>Выгружено протоколов: %1</source>
        <translation>Protocols copied out: %1</translation>
    </message>
    <message>
        <source>&lt;Все категории&gt;</source>
        <translation>&lt;All categories&gt;</translation>
    </message>
    <message>
        <source> Сценарии (всего %1): </source>
        <translation> Scenarios (%1 in all): </translation>
    </message>
    <message>
        <source> Сценарии (%1): </source>
        <translation> Scenarios (%1): </translation>
    </message>
    <message>
        <source>Ошибка при копировании файла &quot;%1&quot;.<byte value="xd"/>
%2.</source>
        <translation>Could not copy the file &quot;%1&quot;.<byte value="xd"/>
%2.</translation>
    </message>
    <message>
        <source>Сценарий &quot;%1&quot; уже присутствует в списке.<byte value="xd"/>
Перезаписать его?</source>
        <translation>The scenario &quot;%1&quot; is already in the list.<byte value="xd"/>
Replace it?</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Тренировка завершена.</source>
        <translation>The training is over.</translation>
    </message>
    <message>
        <source>Тренировка была прервана.</source>
        <translation>The training was interrupted.</translation>
    </message>
    <message>
        <source>Ошибка выполнения сценария.</source>
        <translation>The scenario could not be run.</translation>
    </message>
    <message>
        <source>Новорожденный</source>
        <translation>Newborn</translation>
    </message>
    <message>
        <source>Няк!</source>
        <translation>Goo-goo!</translation>
    </message>
    <message>
        <source>Ясельная группа</source>
        <translation>Toddler</translation>
    </message>
    <message>
        <source>Ой!</source>
        <translation>Oops!</translation>
    </message>
    <message>
        <source>Подготовительная группа</source>
        <translation>Preschooler</translation>
    </message>
    <message>
        <source>Дальше!</source>
        <translation>Onwards!</translation>
    </message>
    <message>
        <source>Первоклашка</source>
        <translation>First-grader</translation>
    </message>
    <message>
        <source>Ладно!</source>
        <translation>Fine!</translation>
    </message>
    <message>
        <source>Пятиклашка</source>
        <translation>Fifth-grader</translation>
    </message>
    <message>
        <source>Буду лучше учиться!</source>
        <translation>I&apos;ll study harder!</translation>
    </message>
    <message>
        <source>Выпускник</source>
        <translation>Graduate</translation>
    </message>
    <message>
        <source>Хорошо!</source>
        <translation>Good!</translation>
    </message>
    <message>
        <source>Курсант</source>
        <translation>Cadet</translation>
    </message>
    <message>
        <source>Будет лучше!</source>
        <translation>It&apos;ll get better!</translation>
    </message>
    <message>
        <source>Спецназовец</source>
        <translation>Special forces</translation>
    </message>
    <message>
        <source>Неплохо, но могу лучше!</source>
        <translation>Not bad, but I can do better!</translation>
    </message>
    <message>
        <source>Космонавт</source>
        <translation>Astronaut</translation>
    </message>
    <message>
        <source>Уже хорошо!</source>
        <translation>Good already!</translation>
    </message>
    <message>
        <source>Аватар</source>
        <translation>Avatar</translation>
    </message>
    <message>
        <source>Так-то лучше!</source>
        <translation>That&apos;s more like it!</translation>
    </message>
    <message>
        <source>Тренировка не завершена!</source>
        <translation>Training not completed!</translation>
    </message>
    <message>
        <source>Тренировка завершена!</source>
        <translation>Training completed!</translation>
    </message>
    <message>
        <source>Просмотрено элементов: %1 из %2</source>
        <translation>Items viewed: %1 of %2</translation>
    </message>
    <message>
        <source>Просмотрено элементов: %1</source>
        <translation>Items viewed: %1</translation>
    </message>
    <message>
        <source>Процент корректного выбора:</source>
        <translation>Correct choices:</translation>
    </message>
    <message>
        <source>Принято!</source>
        <translation>Understood!</translation>
    </message>
</context>
<context>
    <name>TFormLauncherMain</name>
    <message>
        <source>Сценарий не читается: %1.</source>
        <translation>The scenario cannot be read: %1.</translation>
    </message>
</context>
<context>
    <name>TFormScenariosPlaylist</name>
    <message>
        <source>Список 1</source>
        <translation>Playlist 1</translation>
    </message>
</context>
<context>
    <name>qx::TFormLauncherMain</name>
    <message>
        <source>Пользователь:</source>
        <translation>Trainee:</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Категория:</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source> Описание: </source>
        <translation> Description: </translation>
    </message>
    <message>
        <source>Используемые шрифты, которых нет в системе:</source>
        <translation>Fonts used that are missing on this system:</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Список сценариев</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <source>Одиночный сценарий</source>
        <translation>Single scenario</translation>
    </message>
</context>
<context>
    <name>qx::TFormScenariosPlaylist</name>
    <message>
        <source>Список сценариев для проигрывания</source>
        <translation>Scenario playlist</translation>
    </message>
    <message>
        <source> Все сценарии: </source>
        <translation> All scenarios: </translation>
    </message>
    <message>
        <source>Добавить сценарий</source>
        <translation>Add scenario</translation>
    </message>
    <message>
        <source> Сценарии для проигрывания: </source>
        <translation> Scenarios to play: </translation>
    </message>
    <message>
        <source>Отображать описание сценария</source>
        <translation>Show the scenario description</translation>
    </message>
    <message>
        <source>Запускать в случайном порядке</source>
        <translation>Play in random order</translation>
    </message>
    <message>
        <source>Останавливаться при ошибке</source>
        <translation>Stop on an error</translation>
    </message>
    <message>
        <source>Убрать сценарий</source>
        <translation>Remove scenario</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить список проигрываемых сценариев в файл (вместе с параметрами списка).</source>
        <translation>Save the playlist to a file (with the playlist&apos;s options).</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Загрузить список проигрываемых сценариев из файла (вместе с параметрами списка).</source>
        <translation>Load a playlist from a file (with the playlist&apos;s options).</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>СТАРТ</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Список сценариев завершён.</source>
        <translation>The playlist is finished.</translation>
    </message>
    <message>
        <source>Ошибка сохранения списка сценариев в файл:</source>
        <translation>Could not save the playlist to the file:</translation>
    </message>
    <message>
        <source>Ошибка загрузки списка сценариев из файла:</source>
        <translation>Could not load the playlist from the file:</translation>
    </message>
</context>
<context>
    <name>qx::TFormSettings</name>
    <message>
        <source>Каталог &quot;%1&quot; не существует.
Создать его?</source>
        <translation>The folder &quot;%1&quot; does not exist.
Create it?</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source> Общее: </source>
        <translation> General: </translation>
    </message>
    <message>
        <source>На полный экран</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Разворачивать главное окно на весь экран</source>
        <translation>Show the main window full screen</translation>
    </message>
    <message>
        <source>Усреднённое FPS</source>
        <translation>Averaged FPS</translation>
    </message>
    <message>
        <source>Делает значение количества кадров в секунду более стабильным,
так как используется среднее гармоническое за последие 60 значений.
На быстрых компьютерах это даёт эффект более равномерного движения.</source>
        <translation>Makes the frame rate steadier by using the harmonic mean
of the last 60 values.
On fast computers this gives smoother motion.</translation>
    </message>
    <message>
        <source>Для размеров и скоростей шаров в угловых градусах
(«Динамика» и экспорт для анализа). Пусто — не задано.</source>
        <translation>For ball sizes and speeds in degrees of visual angle
(“Progress” and the export for analysis). Empty: not given.</translation>
    </message>
    <message>
        <source>Ширина экрана, см:</source>
        <translation>Screen width, cm:</translation>
    </message>
    <message>
        <source>Расстояние до глаз, см:</source>
        <translation>Viewing distance, cm:</translation>
    </message>
    <message>
        <source>Язык интерфейса:</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>как в системе</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Для всех программ Quorix; действует со следующего запуска.</source>
        <translation>For all Quorix programs; takes effect the next time they start.</translation>
    </message>
    <message>
        <source> Каталоги: </source>
        <translation> Folders: </translation>
    </message>
    <message>
        <source>Сценарии:</source>
        <translation>Scenarios:</translation>
    </message>
    <message>
        <source>Протоколы:</source>
        <translation>Protocols:</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source> Добавить</source>
        <translation> Add</translation>
    </message>
    <message>
        <source>Добавить сценарии в базу программы</source>
        <translation>Add scenarios to the program&apos;s library</translation>
    </message>
    <message>
        <source> Удалить</source>
        <translation> Delete</translation>
    </message>
    <message>
        <source>Удалить выбранные сценарии из базы программы</source>
        <translation>Delete the selected scenarios from the program&apos;s library</translation>
    </message>
    <message>
        <source> Изменить</source>
        <translation> Edit</translation>
    </message>
    <message>
        <source>Открыть выбранный сценарий в редакторе сценариев</source>
        <translation>Open the selected scenario in the scenario editor</translation>
    </message>
    <message>
        <source> Новый</source>
        <translation> New</translation>
    </message>
    <message>
        <source>Создать новый сценарий в редакторе сценариев</source>
        <translation>Create a new scenario in the scenario editor</translation>
    </message>
    <message>
        <source>Отобразить протоколы</source>
        <translation>Show protocols</translation>
    </message>
    <message>
        <source>Дата и время:</source>
        <translation>Date and time:</translation>
    </message>
    <message>
        <source>Выгрузить</source>
        <translation>Copy out</translation>
    </message>
    <message>
        <source>Выгрузить выделенные протоколы в указанное место</source>
        <translation>Copy the selected protocols to a folder of your choice</translation>
    </message>
    <message>
        <source>Удалить выделенные протоколы</source>
        <translation>Delete the selected protocols</translation>
    </message>
    <message>
        <source>Нет программы, которая может открыть каталог</source>
        <translation>There is no program that can open the folder</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить выбранные сценарии?</source>
        <translation>Are you sure you want to delete the selected scenarios?</translation>
    </message>
    <message>
        <source>Не удалось запустить редактор сценариев.</source>
        <translation>Could not start the scenario editor.</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить выделенные протоколы?</source>
        <translation>Are you sure you want to delete the selected protocols?</translation>
    </message>
</context>
<context>
    <name>qx::TFormTrainingResults</name>
    <message>
        <source>Тренировка завершена!</source>
        <translation>Training completed!</translation>
    </message>
    <message>
        <source>Просмотрено элементов: 0 из 0</source>
        <translation>Items viewed: 0 of 0</translation>
    </message>
    <message>
        <source>Ваш результат:</source>
        <translation>Your result:</translation>
    </message>
    <message>
        <source>Ваш статус:</source>
        <translation>Your rank:</translation>
    </message>
    <message>
        <source>Хорошо!</source>
        <translation>Good!</translation>
    </message>
</context>
</TS>

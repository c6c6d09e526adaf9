<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth выключен</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth недоступен</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Ошибок нет</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Разрешение на доступ к приблизительному/точному местоположению не предоставлено</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Отсутствует разрешение на доступ к местоположению. Поиск невозможен</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Эта платформа в настоящее время не поддерживает мониторинг маячков и определение расстояния до них</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Адаптер Bluetooth выключен, включите его перед поиском устройств</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth недоступен или выключен</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Поиск устройств уже выполняется. Повторите попытку после его завершения</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>При записи на устройство или чтении с него произошла ошибка</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Произошла неизвестная ошибка</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Не удалось создать сеанс</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Не удалось запустить мониторинг региона</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Не удалось запустить определение расстояния в регионе</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Не удалось остановить мониторинг региона</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Не удалось остановить определение расстояния в регионе</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> не является допустимым UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Такое сочетание параметров major и minor не поддерживается</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Соединение с контроллером Bluetooth Low Energy разорвано</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Эта платформа не поддерживается</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Запись отклонена: связь прервана и восстанавливается</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Узел не найден</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>В соединении отказано: на порту никто не слушает</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Соединение закрыто другой стороной</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Нет ответа: истекло время ожидания соединения</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Не удалось установить соединение</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Нет соединения: ничего не отправлено</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Не задан узел для соединения</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Порт не в диапазоне от 1 до 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd не запущен на этом узле и порту</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd отклонил запрос</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Другая сторона — не gpsd: она прислала строку, которая не является JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd не принимает данные для своих приёмников</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Порт занят</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Невозможно слушать порт</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Это не адрес для прослушивания</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Это не адрес отправителя</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Прослушивание не ведётся: ничего не отправлено</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Ещё не слышно ни одного отправителя, которому можно писать</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Запись отклонена: устройство не подключено</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Устройство не предоставляет службу UART по Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Устройство отказалось передавать свои данные UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Связь Bluetooth Low Energy с устройством потеряна</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>蓝牙已关闭</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>蓝牙不可用</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>没有错误</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>未启用大致/精确位置权限</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>缺少位置权限。无法进行搜索</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>此平台目前不支持信标监测和测距</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>蓝牙适配器已关闭，请先将其打开再进行设备搜索</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>蓝牙不可用或已关闭</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>设备搜索正在进行中。请在完成后重试</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>向设备写入或从设备读取数据时出错</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>发生未知错误</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>创建会话失败</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>无法启动区域监测</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>无法启动区域测距</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>无法停止区域监测</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>无法停止区域测距</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> 不是有效的 UUID。</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>不支持此 major 和 minor 参数组合</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>低功耗蓝牙控制器已断开连接</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>不支持此平台</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>写入被拒绝：链路已断开，正在重新连接</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>未找到主机</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>连接被拒绝：端口上没有监听者</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>连接已被对端关闭</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>无应答：连接超时</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>未连接：未发送任何内容</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>没有要连接的主机</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>端口不在 1 到 65535 之间</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd 未在该主机和端口上运行</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd 拒绝了一个请求</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>对端不是 gpsd：它发送了一行不是 JSON 的内容</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd 不接收发给其接收机的数据</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>端口已被占用</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>无法在该端口上监听</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>不是可以监听的地址</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>不是发送方的地址</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>未在监听：未发送任何内容</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>尚未收到可回写的发送方</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>写入被拒绝：设备未连接</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>设备未提供蓝牙 LE UART 服务（Nordic UART Service）</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>设备拒绝发送其 UART 数据</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>与设备的蓝牙低功耗链路已丢失</translation>
    </message>
</context>
</TS>
